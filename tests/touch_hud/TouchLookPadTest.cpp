/*
 * Checks how a look pad turns finger movement into look axes and, some time after the finger is
 * lifted, levels the player's pitch back to 0. Touches go in through the rig and come out of
 * InputBindings as axis values, while the pitch is read from the rotation probe on the player's
 * hub. Levelling has two stages: a release starts a timer, and when that runs out the pad is armed
 * and changes the pitch frame by frame. Tests therefore arm the pad first and then vary walking,
 * activities or the carried object.
 */
#include "touch_hud/TouchLookPad.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Value.h"
#include "framework/EventHub.h"
#include "player/InputBindings.h"
#include "touch_hud/HudRig.h"
#include "touch_hud/TouchInputBindings.h"
#include "touch_hud/TouchRig.h"

#include <gtest/gtest.h>

#include <string_view>

namespace touch_look_pad_test {

using engine::Vector2;
using player::InputBindings;
using touch_hud::AxisValueCallback;
using touch_hud::TouchInputBindings;
using touch_hud::TouchLookPad;

using hud_rig::GrabInteractable;
// One derived from the carried-object class does not mean that the player carries something.
class HeavyGrabInteractable : public GrabInteractable {
  LANTERN_OBJECT(HeavyGrabInteractable, GrabInteractable)
};
LANTERN_REGISTER(HeavyGrabInteractable) {}

// Answers the hub's current interactable, as the interaction code sets it.
class InteractableProbe : public engine::Behaviour {
  LANTERN_OBJECT(InteractableProbe, engine::Behaviour)
  engine::Ref<engine::Behaviour> held;

  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  engine::Value OnGet_Interactable() { return engine::Value(held); }
};
LANTERN_REGISTER(InteractableProbe) { LANTERN_CALLABLE(OnGet_Interactable); }

// A look pad over the right half of the screen, the player looking 30 degrees down.
class TouchLookPadTest : public touch_rig::TouchTest {
 protected:
  void SetUp() override {
    // The rig comes first: it creates the camera object that the pad is put under and the probe
    // whose rotation is set below.
    TouchTest::SetUp();
    pad = Control<TouchLookPad>("Pad", Vector2(0.6f, 0), Vector2(1.2f, 2));
    rotation->rotation = Vector2(30, 10);
  }

  // The player walks forward as far as the bindings can tell.
  void Walk() {
    TouchInputBindings::moveAxisProvider() +=
        AxisValueCallback::Lambda([](std::string_view axis) { return axis == InputBindings::kVertical ? 1.0f : 0.0f; });
  }
  // Touches the pad and lets go, then waits until the levelling is just armed.
  void ReleaseAndWaitForArming() {
    Tap(0, Vector2(0.6f, 0));
    // Read after Tap has run the frame of the release, so the delay is measured from there. The 10
    // s limit turns a pad that never arms into a failed assertion instead of an endless loop.
    const float released = engine::Time::time();
    while (!pad->levelArmed() && engine::Time::time() < released + 10) Step();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(pad->levelArmed());
    EXPECT_NEAR(engine::Time::time() - released, pad->levelDelay, 0.02f);
  }
  // The pitch after one more frame, and what levelling at `rate` would make of the pitch before.
  void ExpectOneFrameAtRate(float rate) {
    const float before = rotation->rotation.x;
    Step();
    // deltaTime is read after Step, so it belongs to the frame just run. With a frame of 0.02 s
    // and a rate of 2.75, a pitch of 30 would become 30 × (1 − 0.055) = 28.35.
    const float expected = engine::Mathf::Lerp(before, 0, engine::Time::deltaTime() * rate);
    EXPECT_FLOAT_EQ(rotation->rotation.x, expected);
    EXPECT_EQ(rotation->rotation.y, 10) << "the yaw stays";
  }

  TouchLookPad* pad = nullptr;
};

TEST_F(TouchLookPadTest, FingerMovementBecomesTheLookAxesAndStillnessZero) {
  Activate();
  BeginAt(0, Vector2(0.6f, 0));
  Step();
  const Vector2 start = Pixel(Vector2(0.6f, 0));
  Move(0, start + Vector2(40, 0));
  Step();
  EXPECT_FLOAT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseX), 3.0f);  // 40 × 0.25 × 0.3
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseY), 0.0f);
  EXPECT_EQ(InputBindings::GetAxisRaw("Zoom Wheel"), 0.0f) << "other axes answer 0";
  // Positions are absolute, but the axes report the change since the last frame: x stays at +40
  // and adds nothing, and only the −20 in y counts.
  Move(0, start + Vector2(40, -20));
  Step();
  EXPECT_FLOAT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseY), -1.0f);  // −20 × 0.25 × 0.2
  Step();  // the finger rests
  EXPECT_EQ(pad->lookDelta(), Vector2(0, 0));

  pad->SetEnabled(false);
  // The finger is still down and moves back 40 pixels, so a pad that was still enabled would
  // report a movement here.
  Move(0, start);
  Step();
  EXPECT_EQ(InputBindings::GetAxisRaw(InputBindings::kMouseX), 0.0f) << "a disabled pad provides nothing";
}

TEST_F(TouchLookPadTest, AfterTheDelayTheViewLevelsWalkingAtTheFullRateStandingAtHalf) {
  Activate();
  ReleaseAndWaitForArming();
  EXPECT_EQ(rotation->rotation.x, 30) << "nothing levels before the arming";
  // Nobody walks yet, so the rate is half of the 2.75 expected after Walk.
  ExpectOneFrameAtRate(1.375f);
  Walk();
  ExpectOneFrameAtRate(2.75f);
  Step(600);
  EXPECT_NEAR(rotation->rotation.x, 0, 1e-3f);

  pad->levelWhenIdle = false;
  // An empty callback replaces the one Walk added, so the player stands again. The pad has not
  // been touched since it was armed, which leaves levelWhenIdle as the thing that holds the pitch.
  TouchInputBindings::moveAxisProvider() = AxisValueCallback();
  rotation->rotation = Vector2(30, 10);
  Step(5);
  EXPECT_EQ(rotation->rotation.x, 30) << "standing still, without levelling when idle";
}

TEST_F(TouchLookPadTest, TouchingAgainCancelsThePendingArming) {
  Activate();
  // Walking makes an arming visible: once armed, the pad would lower the pitch, so the 30 at the
  // end also rules out an arming during the first wait.
  Walk();
  Tap(0, Vector2(0.6f, 0));
  EXPECT_TRUE(pad->levelTimer().Active());
  Step(120);
  BeginAt(0, Vector2(0.6f, 0));
  Step();
  EXPECT_FALSE(pad->levelTimer().Active());
  EndAt(0, Vector2(0.6f, 0));
  Step(150);  // past the first release's 3.5 s, not past the second's
  EXPECT_FALSE(pad->levelArmed());
  EXPECT_EQ(rotation->rotation.x, 30);
}

TEST_F(TouchLookPadTest, NoLevellingWhileClimbingZoomedOrCarryingOrWithoutSpeed) {
  auto* carried = hub->gameObject()->AddComponent<InteractableProbe>();
  Activate();
  Walk();
  ReleaseAndWaitForArming();
  for (framework::ActivityEvent* activity : {&*hub->Climb, &*hub->Zoom}) {
    activity->SetRunning(true);
    Step(10);
    EXPECT_EQ(rotation->rotation.x, 30) << activity->Name();
    // No frame runs between the end of one activity and the start of the next, or of carrying. The
    // pad is already armed, and a single free frame would move the pitch off 30.
    activity->SetRunning(false);
  }
  carried->held = engine::GameObject::Create("Crate")->AddComponent<GrabInteractable>();
  Step(10);
  EXPECT_EQ(rotation->rotation.x, 30) << "carrying";
  carried->held = engine::GameObject::Create("Barrel")->AddComponent<HeavyGrabInteractable>();
  Step();
  EXPECT_LT(rotation->rotation.x, 30) << "a derived interactable is not carrying";
  rotation->rotation = Vector2(30, 10);
  pad->levelSpeed = 0;
  Tap(0, Vector2(0.6f, 0));
  EXPECT_FALSE(pad->levelTimer().Active()) << "no speed, no arming";
  Step(300);
  EXPECT_EQ(rotation->rotation.x, 30);
}

}  // namespace touch_look_pad_test
