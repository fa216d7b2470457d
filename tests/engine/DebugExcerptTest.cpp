/*
 * Checks that text quoted in log lines is shortened to a bounded excerpt. The first test calls the
 * excerpt function directly at and around its limit. The second feeds names of 100,000 characters
 * to the scene loader and the input script parser, then reads the captured log to see that their
 * complaints stay short and still state the full length.
 */
#include "engine/core/Debug.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace debug_excerpt_test {

using engine::Debug;
using engine::LogType;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Lt;

class DebugExcerptTest : public lantern_test::EngineTest {};

TEST_F(DebugExcerptTest, LongTextIsCutAtACharacterAndSaysHowLongItWas) {
  EXPECT_EQ(Debug::Excerpt("short"), "short");
  const std::string exact(Debug::kExcerptLength, 'x');
  EXPECT_EQ(Debug::Excerpt(exact), exact);
  // One character past the limit of 200 is enough to cut. The number in brackets is the length of
  // the whole text, not of what was dropped.
  EXPECT_EQ(Debug::Excerpt(exact + "y"), exact + "... (201 characters)");
  // Two-byte letters from an odd start: the cut falls before the letter it would split.
  std::string umlauts = "a";
  // Gives 1 + 150 * 2 = 301 bytes, and the reported length counts bytes. Letters start at odd
  // offsets, so a cut at 200 would split the one in bytes 199 and 200; the excerpt keeps 199.
  for (int i = 0; i < 150; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ(Debug::Excerpt(umlauts), umlauts.substr(0, 199) + "... (301 characters)");
}

TEST_F(DebugExcerptTest, ReadersQuoteAtMostAnExcerptOfWhatTheyRefuse) {
  const std::string huge(100000, 'k');
  // A key, a class, an object's name and a field's name, each 100,000 characters long.
  nlohmann::json box = {{"name", "Box"},
                        {huge, 1},
                        {"components", {{{"type", huge}}, {{"type", "AudioSource"}, {"fields", {{huge, 1}}}}}}};
  nlohmann::json named = {{"name", huge}, {"layer", -1}};
  engine::SceneLoader::BuildScene({{"objects", {box, named}}}, "long.json");
  // Order matters here: the unknown field belongs to the first object, yet its warning comes after
  // the second object's layer warning.
  EXPECT_THAT(log.Texts(LogType::Warning),
              ElementsAre(EndsWith("... (100000 characters)'; skipped"),
                          EndsWith("... (100000 characters)'; component skipped"),
                          AllOf(HasSubstr("long.json: kkk"),
                                EndsWith("... (100000 characters): layer: expected a whole number from 0 to 31; skipped")),
                          EndsWith("... (100000 characters): unknown field; skipped")));
  engine::InputScript::Parse("0 key " + huge + " down\n0 " + huge + "\n", "long.input");
  std::vector<size_t> error_sizes;
  for (const std::string& text : log.Texts(LogType::Error)) {
    error_sizes.push_back(text.size());
    EXPECT_NE(text.find(" characters)"), std::string::npos) << text.substr(0, 80);
  }
  // Two excerpts of 200 with their length notes take 446 characters, so 600 leaves room for the
  // wording but not for the raw text.
  EXPECT_THAT(error_sizes, ElementsAre(Lt(600u), Lt(600u))) << "the word, and the line it was on";
  for (const engine::LogLine& line : log.lines()) EXPECT_LT(line.text.size(), 600u) << line.text.substr(0, 80);
}

}  // namespace debug_excerpt_test
