/*
 * Tests a single touch control from finger to callback: presses, holds, releases, double taps,
 * callbacks entered as text, and what it leaves with the root. Fingers are placed by the rig,
 * frames are stepped, and a journal component beside the control writes a line for each callback
 * or touch event it hears, so the order of lines is the order of calls. Callbacks strips that
 * journal down to what a test compares. The tests clear the journal between phases, since it
 * otherwise keeps adding up.
 */
#include "touch_hud/UiControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "touch_hud/TouchRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ui_control_test {

using engine::GameObject;
using engine::LogType;
using engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;
using touch_hud::UiControl;
using touch_rig::TouchJournal;

// One control with a journal of its callbacks at the centre of the screen, under the root.
class UiControlTest : public touch_rig::TouchTest {
 protected:
  // The base set-up comes first because it builds the root under which the control is created. The
  // control is 1 unit wide and high, so it takes touches from -0.5 to 0.5 on both axes.
  void SetUp() override {
    TouchTest::SetUp();
    control = Control<UiControl>("Pad", Vector2(0, 0), Vector2(1, 1));
    control->gameObject()->AddComponent<TouchJournal>();
  }

  // Taps `count` times, a tap every `frames` frames (press and release one frame apart).
  void Taps(int count, int frames) {
    for (int i = 0; i < count; ++i) {
      Tap(0, Vector2(0, 0));
      // Tap itself spends two frames, one for the press and one for the release, so only the rest
      // is waited. With 12 frames a tap that makes 10 more.
      Step(frames - 2);
    }
  }
  // The journal's callback lines (touch events and holds left out).
  static std::vector<std::string> Callbacks(bool holds = false) {
    std::vector<std::string> out;
    // Callback lines such as "Pad Press" hold one space, while touch events such as "Pad Began 0"
    // hold two and drop out. This works only as long as the objects' names have no spaces
    // themselves.
    for (const std::string& line : journal())
      if (std::count(line.begin(), line.end(), ' ') == 1 && (holds || line.find("Hold") == std::string::npos))
        out.push_back(line);
    return out;
  }

  UiControl* control = nullptr;
};

TEST_F(UiControlTest, TwoTapsInsideTheWindowAreADoubleTapAndAThirdOnlyPresses) {
  Activate();
  Taps(2, 12);  // 0.2 s apart
  EXPECT_THAT(Callbacks(), ElementsAre("Pad Press", "Pad Release",  //
                                       "Pad Press", "Pad DoubleTap", "Pad Release", "Pad DoubleTapRelease"));
  Step(30);  // past the window
  journal().clear();
  // The second tap does not open a new window: taps at 0, 0.1 and 0.2 s give one double tap, not
  // two, though the tap count still rises to 3.
  Taps(3, 6);  // 0.1 s apart: the third falls inside the first one's window too
  EXPECT_THAT(Callbacks(), ElementsAre("Pad Press", "Pad Release",                                    //
                                       "Pad Press", "Pad DoubleTap", "Pad Release", "Pad DoubleTapRelease",  //
                                       "Pad Press", "Pad Release"));
  EXPECT_EQ(control->TapCount(), 3);
  Step(30);
  journal().clear();
  Tap(0, Vector2(0, 0));  // the first tap after the deadline counts from 1 again
  EXPECT_THAT(Callbacks(), ElementsAre("Pad Press", "Pad Release"));
  EXPECT_EQ(control->TapCount(), 1);
}

TEST_F(UiControlTest, WithTimeStoppedTheWindowNeverCloses) {
  Activate();
  // The window is measured in scaled time. At scale 0 its deadline is never reached, so four taps
  // a second apart count up to 4 instead of starting again from 1.
  engine::Time::SetTimeScale(0);
  Taps(4, 60);  // a second apart
  EXPECT_EQ(control->TapCount(), 4);
  EXPECT_THAT(Callbacks(), testing::Contains("Pad DoubleTap"));
}

TEST_F(UiControlTest, AHeldControlIgnoresOtherFingersAndHoldsEveryFrame) {
  Activate();
  // Both fingers touch inside the control, 3 at x 0.2 and 4 at x -0.2. The first to arrive owns it
  // until that same finger ends.
  BeginAt(3, Vector2(0.2f, 0));
  Step();
  BeginAt(4, Vector2(-0.2f, 0));
  Step(2);
  EXPECT_EQ(control->FingerId(), 3);
  // The press frame already gives a hold, so one step and then two more make three holds. In the
  // release frame there is none, as the last check shows.
  EXPECT_THAT(Callbacks(true), ElementsAre("Pad Press", "Pad Hold", "Pad Hold", "Pad Hold"));
  journal().clear();
  EndAt(4, Vector2(-0.2f, 0));
  Step();
  EXPECT_EQ(control->FingerId(), 3) << "another finger's end does not free it";
  EndAt(3, Vector2(0.9f, 0.9f));  // released off the control: a release all the same
  Step();
  EXPECT_EQ(control->FingerId(), UiControl::kNoFinger);
  EXPECT_THAT(Callbacks(true), ElementsAre("Pad Hold", "Pad Release"));
}

TEST_F(UiControlTest, AControlWithoutAColliderIsNeverPressed) {
  engine::GameObject* bare = GameObject::Create("Bare");
  bare->transform()->SetParent(ui->transform(), false);
  bare->AddComponent<UiControl>();
  // The journal listens to touches by itself, so its "Began" line proves that the tap arrived and
  // that only the press is missing.
  bare->AddComponent<TouchJournal>();
  Activate();
  Tap(0, Vector2(0, 0));
  EXPECT_THAT(journal(), testing::Not(testing::Contains("Bare Press")));
  EXPECT_THAT(journal(), testing::Contains("Bare Began 0")) << "it still hears the touch";
}

TEST_F(UiControlTest, OverlappingControlsShareAFingerInTheRootsMap) {
  // The first control covers x from -0.5 to 0.5 and this one from -0.2 to 0.8. A finger at 0.2 is
  // therefore on both, and one at -0.4 only on the first.
  auto* other = Control<UiControl>("Other", Vector2(0.3f, 0), Vector2(1, 1));
  Activate();
  BeginAt(2, Vector2(0.2f, 0));
  Step();
  // Looked up with count before the map is indexed, because operator[] would itself create an
  // empty entry for a missing finger.
  ASSERT_EQ(root->fingerControls.count(2), 1u);
  EXPECT_EQ(root->fingerControls[2].size(), 2u);
  EXPECT_EQ(other->FingerId(), 2);
  EndAt(2, Vector2(0.2f, 0));
  Step();
  EXPECT_TRUE(root->fingerControls.empty());
  EXPECT_EQ(control->FingerId(), UiControl::kNoFinger);
  EXPECT_EQ(other->FingerId(), UiControl::kNoFinger);

  // One control alone: its release takes the finger's entry out.
  BeginAt(1, Vector2(-0.4f, 0));
  Step();
  EXPECT_EQ(root->fingerControls.at(1).size(), 1u);
  EndAt(1, Vector2(-0.4f, 0));
  Step();
  EXPECT_TRUE(root->fingerControls.empty());
}

TEST_F(UiControlTest, DesignerEntriesAreRoutedByOperationAndBadOnesSkippedWithAWarning) {
  auto* elsewhere = GameObject::Create("Elsewhere")->AddComponent<TouchJournal>();
  struct Entry {
    const char* text;
    const char* warning;  // nullptr: bound
  };
  // The text is a component's name, a dot and an operation. Ping is not named after a callback of
  // the control and ends up with the releases, so press, release and change hold one callback each
  // and a tap logs Press, then Ping.
  const Entry entries[] = {
      {"TouchJournal.OnControlPress", nullptr},
      {"TouchJournal.Ping", nullptr},
      {"TouchJournal.OnControlChanged", nullptr},
      {"TouchJournal", UiControl::kEntryWithoutSeparator},
      {"Missing.Ping", UiControl::kEntryWithoutComponent},
      {"TouchJournal.Nope", UiControl::kEntryWithoutOperation},
      {"UiControl.HitTest", UiControl::kEntryWithOtherSignature},
      {"", nullptr},  // an empty text is passed over in silence
  };
  auto* entry = Control<UiControl>("Entries", Vector2(-1, 0), Vector2(0.5f, 0.5f));
  std::vector<std::string> warnings;
  for (const Entry& e : entries) {
    // Targets and texts are parallel lists, so each entry adds to both, even the empty one. The
    // HitTest entry points at a real UiControl, which lets it get past the component lookup and
    // fail on the signature.
    entry->callbackTargets.emplace_back(std::string(e.text).rfind("UiControl", 0) == 0
                                            ? static_cast<engine::Component*>(control)
                                            : static_cast<engine::Component*>(elsewhere));
    entry->callbackMethods.emplace_back(e.text);
    if (e.warning)
      warnings.push_back("Entries (UiControl): the callback entry '" + std::string(e.text) + "' " + e.warning +
                         "; skipped");
  }
  Activate();
  EXPECT_EQ(log.Texts(LogType::Warning), warnings);
  EXPECT_EQ(entry->pressCallbacks.Count(), 1u);
  EXPECT_EQ(entry->releaseCallbacks.Count(), 1u);
  EXPECT_EQ(entry->changeCallbacks.Count(), 1u);

  // The tap at x -1 misses the fixture's own control, which ends at -0.5, so only the entries'
  // callbacks are logged.
  Tap(0, Vector2(-1, 0));
  EXPECT_THAT(Callbacks(), ElementsAre("Elsewhere Press", "Elsewhere Ping"));

  // Disabled, the control takes every collected callback out again.
  entry->SetEnabled(false);
  EXPECT_TRUE(entry->pressCallbacks.IsEmpty());
  EXPECT_TRUE(entry->releaseCallbacks.IsEmpty());
  EXPECT_TRUE(entry->changeCallbacks.IsEmpty());
}

TEST_F(UiControlTest, DisablingAControlThatNeverStartedLeavesTheRootAsItWas) {
  Activate();
  auto* late = Control<UiControl>("Late", Vector2(1, 0), Vector2(0.2f, 0.2f));  // awake, not started
  // A copy of the list, taken with the handler count while the late control is awake. No frame is
  // stepped before it is disabled, as that would start it.
  const auto listed = root->controls;
  const size_t began = touch_hud::TouchInputBindings::TouchHandlers(touch_hud::TouchEvent::Began).Count();
  late->SetEnabled(false);
  EXPECT_EQ(root->controls, listed);
  EXPECT_EQ(touch_hud::TouchInputBindings::TouchHandlers(touch_hud::TouchEvent::Began).Count(), began);
}

}  // namespace ui_control_test
