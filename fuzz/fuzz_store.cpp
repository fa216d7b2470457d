// The saved-state store: any bytes as the store file. Whatever it reads as (a damaged file is
// set aside and the store starts empty), a value saved after it must read back from the file.

#include "FuzzHarness.h"

#include "engine/prefs/PlayerPrefs.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::PlayerPrefs;
  std::filesystem::remove_all(lantern_fuzz::Folder() / "store");  // with the damaged files set aside
  std::filesystem::path file = lantern_fuzz::WriteFile("store/prefs", lantern_fuzz::Text(data, size));
  lantern_fuzz::Fresh();
  PlayerPrefs::SetPath(file);
  PlayerPrefs::GetInt("a");
  PlayerPrefs::GetFloat("b", 1.5f);
  PlayerPrefs::GetString("c");
  PlayerPrefs::HasKey("");
  PlayerPrefs::SetInt("fuzz", 7);
  PlayerPrefs::Save();
  lantern_fuzz::Fresh();
  PlayerPrefs::SetPath(file);
  lantern_fuzz::Fail(PlayerPrefs::GetInt("fuzz") != 7);
  return 0;
}
