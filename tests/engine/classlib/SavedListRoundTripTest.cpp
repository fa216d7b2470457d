// A list of texts saved the way the game saves its lists (list format, then Base64, then the
// preferences store) by one process reads back whole in the next.

#include "engine/prefs/PlayerPrefs.h"
#include "engine/classlib/Base64.h"
#include "engine/classlib/StringListFormat.h"
#include "support/EngineTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

using engine::Base64;
using engine::PlayerPrefs;
using engine::StringListFormat;

using SavedListRoundTripTest = lantern_test::EngineTest;

TEST_F(SavedListRoundTripTest, ThreeTextsSurviveTheEndOfTheProcess) {
  auto dir = std::filesystem::temp_directory_path() / ("lantern-list-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "prefs.json";
  const std::vector<std::string> items{"key_brass", "Schlüssel \"alt\"", "note\nwith a line break"};

  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PlayerPrefs::SetPath(file);
    PlayerPrefs::SetString("Items", Base64::Encode(StringListFormat::Write(items)));
    PlayerPrefs::Save();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  PlayerPrefs::SetPath(file);
  auto read = StringListFormat::Read(Base64::Decode(PlayerPrefs::GetString("Items")));
  ASSERT_EQ(read.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(read[i], items[i]);
  PlayerPrefs::SetPath("");
  std::filesystem::remove_all(dir);
}

}  // namespace
