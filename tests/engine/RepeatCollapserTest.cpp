/*
 * Checks how repeated log lines are folded before they reach an output. The first copy of a line
 * passes at once and later copies are only counted. The count comes out when a line that is not
 * among the recent ones arrives, or on Flush.
 */
#include "engine/core/Debug.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace repeat_collapser_test {

using engine::LogLine;
using engine::LogType;
using engine::RepeatCollapser;
using ::testing::ElementsAre;

// What reaches the console, as "kind: text".
class RepeatCollapserTest : public ::testing::Test {
 protected:
  std::vector<std::string> out;
  // Captures `this`, so `out` is declared first: it exists before the collapser that writes to it
  // and outlives it.
  RepeatCollapser collapse{[this](const LogLine& l) { out.push_back(std::string(engine::LogTypeName(l.type)) + ": " + l.text); }};

  void Write(LogType type, const std::string& text, int times = 1) {
    for (int i = 0; i < times; ++i) collapse(LogLine{type, text});
  }
};

TEST_F(RepeatCollapserTest, ALineWrittenEveryFrameIsWrittenOnceThenCountedWhenTheOutputChanges) {
  // Of the 60 writes the first passes and 59 are held back until the next different line.
  Write(LogType::Error, "no binding 'Jump'", 60);
  EXPECT_THAT(out, ElementsAre("error: no binding 'Jump'"));
  Write(LogType::Log, "checkpoint saved");
  Write(LogType::Error, "no binding 'Jump'", 2);
  // The error was reported with its count above, so it passes afresh and leaves one copy pending.
  // The second Flush adds nothing, because the first one cleared that count.
  collapse.Flush();
  collapse.Flush();
  EXPECT_THAT(out, ElementsAre("error: no binding 'Jump'", "error: no binding 'Jump' (repeated 59 times)",
                               "log: checkpoint saved", "error: no binding 'Jump'",
                               "error: no binding 'Jump' (repeated 1 times)"));
}

TEST_F(RepeatCollapserTest, LinesWrittenInTurnCollapseTogetherAndKindsAreKeptApart) {
  for (int frame = 0; frame < 30; ++frame) {
    Write(LogType::Warning, "texture 'a' failed to load");
    Write(LogType::Warning, "texture 'b' failed to load");
    Write(LogType::Error, "texture 'b' failed to load");
  }
  // A new line releases all three pending counts, in the order the lines first appeared and ahead
  // of itself. Each shows 30 - 1 = 29.
  Write(LogType::Log, "done");
  EXPECT_THAT(out, ElementsAre("warning: texture 'a' failed to load", "warning: texture 'b' failed to load",
                               "error: texture 'b' failed to load",
                               "warning: texture 'a' failed to load (repeated 29 times)",
                               "warning: texture 'b' failed to load (repeated 29 times)",
                               "error: texture 'b' failed to load (repeated 29 times)", "log: done"));
}

TEST_F(RepeatCollapserTest, DistinctLinesAllPassBeyondTheWindow) {
  for (size_t i = 0; i < 3 * RepeatCollapser::kWindow; ++i) Write(LogType::Log, "line " + std::to_string(i));
  Write(LogType::Log, "line 0");
  collapse.Flush();
  EXPECT_EQ(out.size(), 3 * RepeatCollapser::kWindow + 1) << "a line that left the window is written again";
}

}  // namespace repeat_collapser_test
