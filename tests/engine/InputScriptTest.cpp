/*
 * Feeds timed lines of text to the engine's input source and checks what Input reports frame by
 * frame. Parse or Load builds the script, ApplyDue hands over the lines whose time or frame has
 * come, and Input::Update turns them into that frame's state. Key and button edges last a single
 * frame, so the tests step to exact frame numbers. A line that cannot be read is logged as an
 * error and left out, and the others still count.
 */
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/EngineTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::InputScript;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

constexpr float kDt = 1.0f / 60;

// Drives frames as the frame loop does: the script's due lines first, then the input's update.
class InputScriptTest : public lantern_test::EngineTest {
 protected:
  // The counters go up first, so the first frame is number 1 and a line at time 0 is due in it.
  // Updating the input before applying the lines would show them a frame late.
  void Frame() {
    ++frame;
    time += kDt;
    script.ApplyDue(time, frame, Input::source());
    Input::Update(kDt);
  }
  // Stops once frame `last` has run, and does nothing if it already has.
  void FramesUntil(int last) {
    while (frame < last) Frame();
  }

  InputScript script;
  int frame = 0;
  float time = 0;
};

TEST_F(InputScriptTest, LinesAreFedWhenDue) {
  // A plain number, or one ending in s, is a time in seconds; @ gives a frame number. The blank
  // lines and the comment are not counted, which leaves 15 entries.
  script = InputScript::Parse(R"(
# a walk, a look, a click and a touch

0.05   down w        # at three frames' time
@5     up w
@6     axis Mouse X 2.5
@7     axis Mouse X off
@8     mousemove 40 -10
@8     mouse 640 360
@9     mousedown 0
@10    mouseup 0
@10    scroll 1
0.2s   touch 0 began 100 200
@13    touch 0 moved 120 200
@14    touch 0 ended 120 200
@15    tilt 0 -1 0
@16    down left   shift
@17    up LeftShift
)");
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(script.size(), 15u);

  // Frame 2 is at about 0.033 s, short of the 0.05 s line.
  FramesUntil(2);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  Frame();  // time 0.05
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  FramesUntil(5);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 2.5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Frame();
  // With the fixed value taken off, the axis follows the mouse again: 40 pixels give 4.0, a tenth
  // each.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 4.0f, 1e-6f);
  EXPECT_EQ(Input::mousePosition().x, 640);  // placed after the movement
  EXPECT_EQ(Input::mousePosition().y, 360);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mouseScrollDelta().y, 1);
  FramesUntil(12);  // 0.2 s
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::acceleration().y, -1);
  Frame();
  // The script wrote "left   shift" with spaces here and LeftShift for the release; both name the
  // same key.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_FALSE(script.finished());
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, TapIsDownThenUpAFrameLater) {
  // A single line makes two changes, the release following by itself one frame later.
  script = InputScript::Parse("0 tap space\n@3 tap Hash\n");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Hash));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Hash));
}

TEST_F(InputScriptTest, ATouchKeepsItsTapCountThroughItsPhasesAndFingersKeepTheOrderTheyWentDown) {
  script = InputScript::Parse(R"(
@1   touch 3 began 500 500
@2   touch 0 began 100 200 taps 2
@4   touch 0 moved 130 200
@5   touch 0 ended 130 210
@5   touch 0 began 1 1 taps 0
@5   touch 0 moved 1 1 taps 2
)");
  EXPECT_EQ(log.ErrorCount(), 2) << "taps of 0, and taps on a finger that does not go down";
  // Finger 0 in frames 2 to 5. No line names it for frame 3, so it is Stationary there.
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended};
  // Finger 3 goes down alone in frame 1, ahead of the finger with the lower id.
  FramesUntil(1);
  for (TouchPhase phase : phases) {
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3) << "down first, reported first";
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    engine::Touch touch = Input::GetTouch(1);
    EXPECT_EQ(touch.phase, phase);
    EXPECT_EQ(touch.tapCount, 2);
  }
}

TEST_F(InputScriptTest, EachBadLineIsOneErrorWithItsNumber) {
  const char* bad[] = {
      "1.0 down",
      "soon down w",
      "-1 down w",
      "@x tap space",
      "@-2 tap space",
      "1 jump w",
      "1 down spacebar",
      "1 mouse 10",
      "1 mouse 10 20 30",
      "1 mousedown 7",
      "1 touch 0 wiggle 1 2",
      "1 touch zero began 1 2",
      "1 axis Horizontal",
      "1 axis Horizontal fast",
      "1 scroll a",
      "1 tilt 0 1",
      "1 mousemove nan 0",
      "2",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // Leaves the log with this line's error only, so the count below can be exactly 1.
    log.Clear();
    // The bad line comes third, after a good line and a comment, so the reported number has to
    // count comments too. The two good lines around it give the size of 2.
    InputScript s = InputScript::Parse(std::string("0 down w\n# comment\n") + line + "\n0 up w\n", "walk.input");
    EXPECT_EQ(s.size(), 2u);
    ASSERT_EQ(log.ErrorCount(), 1);
    const std::string& text = log.lines().back().text;
    // A search from the back that may start only at 0 finds the text only as a prefix.
    EXPECT_EQ(text.rfind("walk.input:3: ", 0), 0u) << text;
    EXPECT_NE(text.find(line), std::string::npos) << text;
  }
}

TEST_F(InputScriptTest, LinesAfterABadOneStillRun) {
  script = InputScript::Parse("0 down a\n0 down nothing\n\n   \n@2 up a\n");
  EXPECT_EQ(log.ErrorCount(), 1);
  // Without a name given to Parse, messages begin with "input script".
  EXPECT_TRUE(log.Contains("input script:2:"));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(InputScriptTest, UnreadableFileIsOneErrorAndAnEmptyScript) {
  InputScript s = InputScript::Load("/nonexistent/folder/demo.input");
  EXPECT_EQ(s.size(), 0u);
  EXPECT_TRUE(s.finished());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("/nonexistent/folder/demo.input"));
}

// What is not a regular file is refused with its reason instead of reading as empty, blocking or
// filling the memory.
TEST_F(InputScriptTest, OnlyRegularFilesAreRead) {
  // mkdtemp writes the real name over the X's, so it needs a changeable string, and the path is
  // taken from it only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "lantern-input-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  // Opening a pipe for reading waits for a writer, and none exists here.
  const std::filesystem::path fifo = dir / "script.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  // The folder and the pipe are made for the test; /dev/zero is a device that never comes to an
  // end.
  const Case cases[] = {{dir, "a folder, not a file"}, {fifo, "not a regular file"}, {"/dev/zero", "not a regular file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    log.Clear();
    InputScript s = InputScript::Load(c.path);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              std::vector<std::string>{"input script " + c.path.string() + " cannot be read: " + c.reason});
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
