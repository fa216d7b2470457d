// The game's physics settings file beside the layer names: read into the engine, or refused with a
// line that says why, leaving the engine's default.

#include "engine/physics/Physics.h"
#include "engine/scene/Assets.h"
#include "lantern/PhysicsSettings.h"
#include "support/EngineTest.h"
#include "support/RefusedFiles.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace integration_test {
namespace {

// Points the engine's assets folder at a temporary one, puts a settings file there (or none),
// calls ApplyPhysicsSettings and then checks the engine's flag and the captured log. The flag and
// the environment variable belong to the whole process, so the fixture puts the variable back
// afterwards, and the tests that go through several files set the flag and clear the log before
// each one.
class PhysicsSettingsTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / fmt::format("lantern-physics-{}", getpid());
    std::filesystem::create_directories(folder_);
    // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
    // empty optional means the variable was not set, which differs from set but empty, so TearDown
    // can restore either state.
    if (const char* old = std::getenv(engine::Assets::kEnvironmentVariable)) old_ = old;
    setenv(engine::Assets::kEnvironmentVariable, folder_.c_str(), 1);
  }
  void TearDown() override {
    if (old_) setenv(engine::Assets::kEnvironmentVariable, old_->c_str(), 1);
    else unsetenv(engine::Assets::kEnvironmentVariable);
    std::filesystem::remove_all(folder_);
    EngineTest::TearDown();
  }

  std::filesystem::path folder_;
  std::optional<std::string> old_;
};

TEST_F(PhysicsSettingsTest, TheFileSetsWhetherQueriesHitTriggersAndBadFilesLeaveTheDefault) {
  const struct {
    const char* content;  // nullptr: no file
    // What the flag must read afterwards, starting from true.
    bool hitsTriggers;
    int errors;
    int warnings;
  } cases[] = {
      {nullptr, true, 0, 0},
      {R"({"queriesHitTriggers": false})", false, 0, 0},
      {R"({"queriesHitTriggers": true})", true, 0, 0},
      {R"({"queriesHitTriggers": "no"})", true, 1, 0},
      {R"({"queriesHitTriggers": false, "gravity": -9})", false, 0, 1},
      {"queriesHitTriggers = false", true, 1, 0},
      {"[false]", true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "no file");
    // Without this a case would inherit the last one's result: the `gravity` case leaves false,
    // and the refused file after it would then seem to have changed the default.
    engine::Physics::SetQueriesHitTriggers(true);
    log.Clear();
    const std::filesystem::path file = folder_ / lantern_app::kPhysicsSettingsFile;
    std::filesystem::remove(file);
    // The temporary stream closes at the end of this statement, so the content is in the file
    // before it is read.
    if (c.content) std::ofstream(file) << c.content;
    lantern_app::ApplyPhysicsSettings();
    EXPECT_EQ(engine::Physics::queriesHitTriggers(), c.hitsTriggers);
    EXPECT_EQ(log.ErrorCount(), c.errors);
    EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings);
  }
}

TEST_F(PhysicsSettingsTest, AFileThatIsNoFileIsOneLineNeverAHang) {
  const std::filesystem::path file = folder_ / lantern_app::kPhysicsSettingsFile;
  for (const lantern_test::RefusedFileCase& c : lantern_test::kRefusedFiles) {
    SCOPED_TRACE(c.reason);
    log.Clear();
    engine::Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(lantern_test::MakeRefusedFile(file, c.kind));
    lantern_app::ApplyPhysicsSettings();
    EXPECT_TRUE(engine::Physics::queriesHitTriggers());
    // ElementsAre with one element also fails on a second error line.
    EXPECT_THAT(log.Texts(engine::LogType::Error),
                ::testing::ElementsAre(fmt::format("Physics settings: {}: cannot read the file: {}; the defaults stand",
                                                   file.string(), c.reason)));
  }
}

TEST_F(PhysicsSettingsTest, AnUnknownKeyIsQuotedInPart) {
  const std::string key(100000, 'k');
  std::ofstream(folder_ / lantern_app::kPhysicsSettingsFile) << R"({"queriesHitTriggers": false, ")" << key << R"(": 1})";
  lantern_app::ApplyPhysicsSettings();
  EXPECT_FALSE(engine::Physics::queriesHitTriggers()) << "the known key is still read";
  const std::vector<std::string> warnings = log.Texts(engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // The count is the key's full length, though only its start is quoted.
  EXPECT_THAT(warnings[0], ::testing::EndsWith("... (100000 characters)'; skipped"));
  EXPECT_LT(warnings[0].size(), 500u);
}

}  // namespace
}  // namespace integration_test
