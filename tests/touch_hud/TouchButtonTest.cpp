#include "touch_hud/TouchButton.h"

#include "engine/core/GameObject.h"
#include "player/InputBindings.h"
#include "touch_hud/TouchRig.h"
#include "touch_hud/TouchStick.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace touch_button_test {

using engine::GameObject;
using engine::Vector2;
using player::InputBindings;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using touch_hud::TouchButton;
using touch_hud::TouchInputBindings;
using touch_rig::TouchJournal;

// A button that counts how often the bindings ask it for a down answer.
class CountingButton : public TouchButton {
  LANTERN_OBJECT(CountingButton, TouchButton)
  int asked = 0;
  bool IsDown(std::string_view name, bool held) override {
    ++asked;
    return TouchButton::IsDown(name, held);
  }
};
LANTERN_REGISTER(CountingButton) {}

class TouchButtonTest : public touch_rig::TouchTest {
 protected:
  template <typename T = TouchButton>
  T* Button(const char* name, const char* buttonName, int mode, Vector2 at = Vector2(0, 0)) {
    T* button = Control<T>(name, at, Vector2(0.5f, 0.5f));
    button->buttonName = buttonName;
    button->buttonMode = mode;
    button->gameObject()->template AddComponent<TouchJournal>();
    return button;
  }
  // The answers of a query, one per frame, for `frames` frames.
  static std::vector<bool> Answers(bool (*query)(std::string_view), std::string_view name, int frames) {
    std::vector<bool> out;
    for (int i = 0; i < frames; ++i) {
      out.push_back(query(name));
      Step();
    }
    return out;
  }
  static int Count(const std::string& line) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), line));
  }
};

TEST_F(TouchButtonTest, ADownButtonAnswersUntilFiveFrameEndsAfterItsFirstAnswer) {
  auto* jump = Button("Jump", InputBindings::kJump, TouchButton::Down);
  Activate();
  EXPECT_FALSE(InputBindings::GetButtonDown(InputBindings::kJump));
  BeginAt(0, Vector2(0, 0));
  Step();
  EXPECT_THAT(Answers(&InputBindings::GetButtonDown, InputBindings::kJump, 8),
              ElementsAre(true, true, true, true, true, false, false, false));
  EXPECT_FALSE(jump->armed());
  EXPECT_EQ(jump->FingerId(), 0) << "still held";
  EXPECT_EQ(Count("Jump Press"), 1) << "one press, one run of the press callbacks";
  EndAt(0, Vector2(0, 0));
  Step();
  EXPECT_EQ(jump->FingerId(), -1);
  EXPECT_FALSE(InputBindings::GetButtonDown(InputBindings::kJump));
  Step(5);  // the last countdown has run out
  Tap(0, Vector2(0, 0));
  EXPECT_EQ(Count("Jump Press"), 2);
}

TEST_F(TouchButtonTest, OfTwoDownButtonsTheSecondIsNotAskedWhileTheFirstAnswers) {
  auto* first = Button<CountingButton>("First", InputBindings::kJump, TouchButton::Down);
  auto* second = Button<CountingButton>("Second", InputBindings::kJump, TouchButton::Down);
  Activate();
  BeginAt(0, Vector2(0, 0));
  Step();
  EXPECT_TRUE(InputBindings::GetButtonDown(InputBindings::kJump));
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 0);
}

TEST_F(TouchButtonTest, AnUpButtonAnswersOnceAfterAReleaseOverIt) {
  auto* use = Button("Use", InputBindings::kInteract, TouchButton::Up);
  Activate();
  // Released outside: no release, no answer, free at once.
  BeginAt(0, Vector2(0, 0));
  Step();
  EndAt(0, Vector2(1, 0.8f));
  Step();
  EXPECT_FALSE(InputBindings::GetButtonUp(InputBindings::kInteract));
  EXPECT_EQ(use->FingerId(), -1);
  EXPECT_THAT(journal(), Not(Contains("Use Release")));

  // Released over it: held until the answer is taken, ignoring new touches until then.
  Tap(1, Vector2(0, 0));
  EXPECT_EQ(use->FingerId(), 1);
  EXPECT_TRUE(use->releasedOver());
  BeginAt(2, Vector2(0.1f, 0));
  Step();
  EXPECT_EQ(Count("Use Press"), 2) << "the third touch finds the button held";
  EXPECT_TRUE(InputBindings::GetButtonUp(InputBindings::kInteract));
  EXPECT_FALSE(InputBindings::GetButtonUp(InputBindings::kInteract));
  EXPECT_EQ(use->FingerId(), -1);
}

TEST_F(TouchButtonTest, DoubleTapButtonsAnswerOnlyForTheSecondTap) {
  auto* crouch = Button("Crouch", InputBindings::kCrouch, TouchButton::DoubleTapUp, Vector2(-0.8f, 0));
  auto* reload = Button("Reload", InputBindings::kReload, TouchButton::DoubleTapDown, Vector2(0.8f, 0));
  Activate();
  Tap(0, Vector2(-0.8f, 0));
  EXPECT_FALSE(InputBindings::GetButtonUp(InputBindings::kCrouch)) << "a single tap";
  EXPECT_EQ(crouch->FingerId(), -1);
  Tap(0, Vector2(-0.8f, 0));
  EXPECT_TRUE(InputBindings::GetButtonUp(InputBindings::kCrouch));
  EXPECT_FALSE(InputBindings::GetButtonUp(InputBindings::kCrouch));
  EXPECT_EQ(Count("Crouch DoubleTapRelease"), 1);

  BeginAt(1, Vector2(0.8f, 0));
  Step();
  EXPECT_FALSE(InputBindings::GetButtonDown(InputBindings::kReload)) << "the first tap";
  EndAt(1, Vector2(0.8f, 0));
  Step();
  BeginAt(1, Vector2(0.8f, 0));
  Step();
  EXPECT_EQ(reload->TapCount(), 2);
  EXPECT_TRUE(InputBindings::GetButtonDown(InputBindings::kReload));
  EXPECT_EQ(Count("Reload DoubleTap"), 1);
}

TEST_F(TouchButtonTest, APlaceholderOrUnknownNameAnswersNothingButRunsItsCallbacks) {
  Button("Plain", TouchButton::kUnboundName, TouchButton::Held, Vector2(-0.8f, 0));
  Button("Fly", "Fly", TouchButton::Held, Vector2(0.8f, 0));
  Activate();
  EXPECT_EQ(TouchInputBindings::ButtonProviders(TouchInputBindings::ButtonQuery::Held).count("Fly"), 0u);
  BeginAt(0, Vector2(-0.8f, 0));
  BeginAt(1, Vector2(0.8f, 0));
  Step(3);
  EXPECT_FALSE(InputBindings::GetButton(TouchButton::kUnboundName));
  EXPECT_EQ(Count("Plain Hold"), 3) << "a held placeholder runs its hold callbacks every frame";
  EXPECT_EQ(Count("Fly Hold"), 0) << "a named held button answers instead";
  EXPECT_EQ(Count("Fly Press"), 1);
}

TEST_F(TouchButtonTest, AHeldButtonAnswersEveryQueryWhileAFingerIsOnIt) {
  Button("Run", InputBindings::kRun, TouchButton::Held);
  Activate();
  BeginAt(0, Vector2(0, 0));
  Step();
  EXPECT_THAT(Answers(&InputBindings::GetButton, InputBindings::kRun, 7), Not(Contains(false)));
  EXPECT_TRUE(InputBindings::GetButtonInUse(InputBindings::kRun));
  EndAt(0, Vector2(0, 0));
  Step();
  EXPECT_FALSE(InputBindings::GetButton(InputBindings::kRun));
}

TEST_F(TouchButtonTest, AFingerSlidingFromTheStickIsTakenOverByTheButton) {
  auto* stick = Stick("Stick", Vector2(-0.8f, -0.5f), Vector2(1, 1), 0.3f);
  auto* run = Button("Run", InputBindings::kRun, TouchButton::Held, Vector2(0.6f, 0));
  run->takeOverSlidingFinger = true;
  Activate();
  BeginAt(0, Vector2(-0.8f, -0.5f));
  Step();
  MoveTo(0, Vector2(-0.8f, -0.35f));
  Step();
  EXPECT_GT(InputBindings::GetAxisRaw(InputBindings::kVertical), 0.0f);
  EXPECT_FALSE(InputBindings::GetButton(InputBindings::kRun));

  MoveTo(0, Vector2(0.6f, 0));
  Step();
  EXPECT_EQ(stick->FingerId(), -1) << "the stick's touch was ended";
  EXPECT_EQ(run->FingerId(), 0);
  EXPECT_EQ(root->fingerControls.at(0).size(), 1u);
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kVertical), 0.0f);
  MoveTo(0, Vector2(0.7f, 0));
  Step(3);
  EXPECT_TRUE(InputBindings::GetButton(InputBindings::kRun)) << "held until the finger lifts";
  EndAt(0, Vector2(0.7f, 0));
  Step();
  EXPECT_FALSE(InputBindings::GetButton(InputBindings::kRun));
  EXPECT_TRUE(root->fingerControls.empty());
}

TEST_F(TouchButtonTest, TakingOverSkipsAFingerTheButtonAlreadyHolds) {
  auto* use = Button("Use", InputBindings::kInteract, TouchButton::Up);
  use->takeOverSlidingFinger = true;
  Activate();
  BeginAt(0, Vector2(0, 0));
  Step();
  MoveTo(0, Vector2(0.1f, 0));
  Step();
  EXPECT_FALSE(InputBindings::GetButtonUp(InputBindings::kInteract)) << "no up while the finger is down";
  EXPECT_EQ(Count("Use Release"), 0);
  EndAt(0, Vector2(0.1f, 0));
  Step();
  EXPECT_TRUE(InputBindings::GetButtonUp(InputBindings::kInteract));
}

}  // namespace touch_button_test
