// assets/build.json: any bytes as the build list, with two scene files beside it (one a link out
// of the folder). Every scene it lists is asked for by index and by name.

#include "FuzzHarness.h"

#include "engine/scene/SceneManager.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    lantern_fuzz::WriteFile("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    lantern_fuzz::WriteFile("../outside.json", R"({"objects": [{"name": "Out"}]})");
    std::error_code ec;
    std::filesystem::create_symlink("../../outside.json", lantern_fuzz::Folder() / "scenes/out.json", ec);
    return true;
  }();
  (void)once;
  lantern_fuzz::Fresh();
  lantern_fuzz::WriteFile(engine::SceneManager::kBuildListFile, lantern_fuzz::Text(data, size));
  int count = engine::SceneManager::sceneCountInBuildSettings();
  for (int i = 0; i < count && i < 4; ++i) engine::SceneManager::LoadSceneImmediate(i);
  engine::SceneManager::GetBuildIndex("a");
  return 0;
}
