// The layer names of assets/layers.json, from damaged copies of it, and layer masks as files give
// them.

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"
#include "support/RefusedFiles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace lantern_test {
namespace {

using engine::LayerMask;
using ::testing::ElementsAre;

// Gives each test an assets folder of its own, to be filled with damaged files and removed
// afterwards. The members depend on their order: file_ and assets_ are built from folder_, so it
// has to be declared first. They are constructed before SetUp runs, so the folder itself does not
// exist until then.
class LayerMaskTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(folder_);
  }
  // Undoes SetUp in reverse: the folder goes first, the base class last.
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    EngineTest::TearDown();
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / fmt::format("lantern-layers-{}", getpid());
  const std::filesystem::path file_ = folder_ / "layers.json";
  ScopedAssetsFolder assets_{folder_};
};

TEST_F(LayerMaskTest, ADamagedLayersFileIsOneLineAndTheBuiltInNamesStand) {
  struct Case {
    const char* content;
    const char* error;  // after "Layers: <path>"
    int player;         // NameToLayer("Player")
  };
  // A player of -1 means that the name was not found. A bad entry costs only itself: in the case
  // with "-1" and "30" the first is reported and skipped, and Player is still layer 30.
  const Case cases[] = {
      {R"({"layers": {"0": "Default", "30": "Player"}})", nullptr, 30},
      {"layers: 30 = Player", " is not a layers file", -1},
      {R"(["Player"])", " is not a layers file", -1},
      {R"({"layers": ["Default"]})", " is not a layers file", -1},
      {R"({"layers": {"32": "Player"}})", ": '32' is not a layer index 0..31; skipped", -1},
      {R"({"layers": {"-1": "Player", "30": "Player"}})", ": '-1' is not a layer index 0..31; skipped", 30},
      {R"({"layers": {"30": 30}})", ": the name of layer 30 is not a text; skipped", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // The names have to be read afresh for each case, and the log emptied, or the answer and the
    // errors of the case before would be counted here.
    engine::Statics::ResetAll();
    log.Clear();
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // lookup below reads it.
    std::ofstream(file_) << c.content;
    EXPECT_EQ(LayerMask::NameToLayer("Player"), c.player);
    if (c.error == nullptr) {
      EXPECT_EQ(log.ErrorCount(), 0);
    } else {
      // ElementsAre with one matcher also demands that there is exactly one error. Only the start
      // is compared, so further detail may follow the message.
      EXPECT_THAT(log.Texts(engine::LogType::Error),
                  ElementsAre(::testing::StartsWith("Layers: " + file_.string() + c.error)));
    }
  }
  for (const RefusedFileCase& c : kRefusedFiles) {
    SCOPED_TRACE(c.reason);
    engine::Statics::ResetAll();
    log.Clear();
    ASSERT_TRUE(MakeRefusedFile(file_, c.kind));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    // A file that cannot be read leaves the built-in names in force, which an answer of -1 for
    // Player alone would not prove.
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4) << "the built-in names";
    EXPECT_THAT(log.Texts(engine::LogType::Error),
                ElementsAre(fmt::format("Layers: cannot read {} ({}); using the built-in layer names", file_.string(),
                                        c.reason)));
  }
}

// A mask holds 32 bits wherever a file gives one: every layer is -1 or 4294967295 alike, and a
// number past 32 bits is refused rather than cut.
TEST_F(LayerMaskTest, AMaskIsThirtyTwoBitsWhereverItIsRead) {
  struct Case {
    const char* mask;
    int read;           // the camera's culling mask after the file
    const char* error;  // after "masks.json: Eye: Camera.cullingMask: "
  };
  // Bit 31 alone is 2147483648, which reads as INT32_MIN in a signed int. Cut to 32 bits,
  // 4294967296 would become 0 and -2147483649 would become 2147483647, so the default of -1 shows
  // that they were refused. 18446744073709551615 would be cut to -1 as well, so there only the
  // error line tells the difference.
  const Case cases[] = {
      {"4294967295", -1, nullptr},
      {"-1", -1, nullptr},
      {"2147483648", INT32_MIN, nullptr},
      {"16777216", 1 << 24, nullptr},
      {"4294967296", -1, "4294967296 is outside the range of a layer mask (-2147483648 to 4294967295)"},
      {"-2147483649", -1, "-2147483649 is outside the range of a layer mask (-2147483648 to 4294967295)"},
      {"18446744073709551615", -1, "18446744073709551615 is outside the range of a layer mask (-2147483648 to 4294967295)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    engine::Statics::ResetAll();
    log.Clear();
    // The mask is pasted in as text, so the JSON parser itself decides how to hold each number, as
    // it would for a file.
    auto roots = engine::SceneLoader::BuildScene(
        nlohmann::json::parse(std::string(R"({"objects": [{"name": "Eye", "components": [{"type": "Camera", "fields": {"cullingMask": )") +
                              c.mask + "}}]}]}"),
        "masks.json");
    // A refused field does not cost the object: the camera is still built, and the checks below
    // need it.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetComponent<engine::Camera>()->cullingMask(), c.read);
    if (c.error == nullptr) {
      EXPECT_EQ(log.ErrorCount(), 0);
    } else {
      EXPECT_THAT(log.Texts(engine::LogType::Error),
                  ElementsAre(std::string("masks.json: Eye: Camera.cullingMask: ") + c.error +
                              "; the field keeps its default"));
    }
  }
}

}  // namespace
}  // namespace lantern_test
