/*
 * Moves fingers over sticks built by the rig and checks the axis values, the stick's position, its
 * colours and its warnings. A finger's distance from the stick's centre is divided by the half
 * range, reduced by a dead zone of 0.25 and limited to ±1, and the tests read the result through
 * InputBindings, as the player would. The modes differ in how a finger is taken and what is drawn,
 * so most tests name the mode they need. Mode and parts are set before Activate, and each touch
 * needs a frame before its effect can be read.
 */
#include "touch_hud/TouchStick.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "player/InputBindings.h"
#include "touch_hud/TouchRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace touch_stick_test {

using engine::LogType;
using engine::Vector2;
using engine::Vector3;
using player::InputBindings;
using touch_hud::TouchStick;

// The stick of the rig at the centre of the screen: its knob of scale 0.3 with a unit collider
// makes a movement area of ±0.15 around the centre and, by the stick's half-range formula,
// (0.3 − 0.15) × 0.5 = 0.075 world units per unit of ratio on each axis.
constexpr float kHalfRange = 0.075f;

class TouchStickTest : public touch_rig::TouchTest {
 protected:
  static Vector2 Axes() {
    return Vector2(InputBindings::GetAxisRaw(InputBindings::kHorizontal), InputBindings::GetAxisRaw(InputBindings::kVertical));
  }
  // Alpha as a whole step from 0 to 255, the unit in which the fade moves. It reads the part's
  // shared material, so the part needs a renderer.
  static int Alpha(engine::Transform* part) {
    return TouchStick::ToBytes(part->GetComponent<engine::Renderer>()->sharedMaterial()->color()).a;
  }
};

TEST_F(TouchStickTest, TheOutputIsTheRatioClampedWithTheDeadZoneTakenOff) {
  auto* stick = Stick("Stick", Vector2(0, 0), Vector2(1, 1), 0.3f, TouchStick::Fixed);
  Activate();
  struct Case {
    Vector2 ratio;
    Vector2 output;
  };
  // Each axis loses 0.25 and is then limited, without rescaling: 1.0 gives 0.75, and full output
  // needs 1.25. The largest ratio, 1.9, is a move of 0.1425 world units, still inside the movement
  // area of ±0.15.
  const Case cases[] = {
      {{0.5f, -0.5f}, {0.25f, -0.25f}},    {{1.0f, 0.2f}, {0.75f, 0}},     {{1.25f, -1.0f}, {1.0f, -0.75f}},
      {{1.9f, 0.25f}, {1.0f, 0}},          {{-1.25f, 1.9f}, {-1.0f, 1.0f}}, {{-0.1f, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    BeginAt(0, Vector2(0, 0));
    Step();
    MoveTo(0, c.ratio * kHalfRange);
    Step();
    EXPECT_NEAR(Axes().x, c.output.x, 1e-3f) << c.ratio.x;
    EXPECT_NEAR(Axes().y, c.output.y, 1e-3f) << c.ratio.y;
    EndAt(0, c.ratio * kHalfRange);
    Step();
    EXPECT_EQ(Axes(), Vector2(0, 0)) << "let go, the stick answers 0";
  }
  EXPECT_EQ(stick->FingerId(), -1);
  // An ordinary stick logs nothing, so the warnings counted in other tests come from their special
  // setups.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TouchStickTest, AZeroHalfRangeGivesThatAxisZeroWithOneWarning) {
  // Centred at x = 0.15 the area's edge lies at x = 0.3, the knob's own scale.
  auto* stick = Stick("Stick", Vector2(0.15f, 0), Vector2(1, 1), 0.3f, TouchStick::Fixed);
  Activate();
  BeginAt(0, Vector2(0.15f, 0));
  Step();
  // Two frames at different heights show that the warning is not repeated. Vertically the half
  // range is still 0.075, so 0.1 gives a ratio of 1.33 and, less 0.25, the full output.
  for (float y : {0.1f, 0.12f}) {
    MoveTo(0, Vector2(0.25f, y));
    Step();
    EXPECT_EQ(Axes().x, 0.0f);
    EXPECT_GT(Axes().y, 0.5f) << "the other axis still answers";
  }
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  // Each also passes on an empty list; the count above makes sure there is a text to check.
  EXPECT_THAT(log.Texts(LogType::Warning), testing::Each(testing::HasSubstr(stick->ToString())));
}

TEST_F(TouchStickTest, AFloatingStickJumpsUnderTheFingerAFixedOneMustBeTouchedOnItsKnob) {
  auto* floating = Stick("Floating", Vector2(-0.7f, -0.4f), Vector2(1, 1), 0.3f, TouchStick::Floating);
  auto* fixed = Stick("Fixed", Vector2(0.7f, -0.4f), Vector2(1, 1), 0.3f, TouchStick::Fixed);
  Activate();
  // The floating stick's collider spans x −1.2 to −0.2 and y −0.9 to 0.1, so this point is on the
  // stick but away from its centre, and the base has to move.
  BeginAt(0, Vector2(-0.5f, -0.2f));
  BeginAt(1, Vector2(0.5f, -0.2f));  // on the fixed stick, off its knob
  Step();
  EXPECT_EQ(floating->FingerId(), 0);
  EXPECT_NEAR(floating->stickBase()->position().x, -0.5f, 1e-4f);
  EXPECT_NEAR(floating->stickBase()->position().y, -0.2f, 1e-4f);
  EXPECT_NEAR(floating->moveArea().center.x, -0.5f, 1e-4f) << "the area follows the base";
  EXPECT_EQ(fixed->FingerId(), -1);
  // Finger 1 is still down but was never taken, so the fixed stick is free for a finger that lands
  // on its knob.
  BeginAt(2, Vector2(0.7f, -0.4f));
  Step();
  EXPECT_EQ(fixed->FingerId(), 2);
  EXPECT_NEAR(fixed->stickBase()->position().x, 0.7f, 1e-4f) << "a fixed stick stays put";
}

TEST_F(TouchStickTest, AFloatingStickFadesInByWholeStepsAndOutWhenLetGo) {
  auto* stick = Stick("Stick", Vector2(0, 0), Vector2(1, 1), 0.3f);
  Activate();
  EXPECT_EQ(Alpha(stick->ring.get()), 0);
  BeginAt(0, Vector2(0, 0));
  Step(60);
  // Each frame goes a third of the way to 0.4 (102/255) and is cut down to a whole step: the
  // fade stops where a third of the rest is under one step.
  EXPECT_EQ(Alpha(stick->ring.get()), 100);
  // From 99, a third of the remaining 3 adds one step; from 100, a third of 2 is cut away, so more
  // frames change nothing. Fading out has no such gap: two thirds of 1 is cut to 0.
  Step(10);
  EXPECT_EQ(Alpha(stick->ring.get()), 100);
  EXPECT_GT(Alpha(stick->knob.get()), 250);
  EndAt(0, Vector2(0, 0));
  Step(60);
  EXPECT_EQ(Alpha(stick->ring.get()), 0);
  EXPECT_EQ(Alpha(stick->knob.get()), 0);
}

TEST_F(TouchStickTest, WithoutRenderersTheColoursAreSkippedAfterAWarningEachAndTheStickStillMoves) {
  Stick("Stick", Vector2(0, 0), Vector2(1, 1), 0.3f, TouchStick::Floating, false);
  Activate();
  BeginAt(0, Vector2(0, 0));
  // Several frames run before and after the move, so a warning given per frame would push the
  // count past 2.
  Step(3);
  MoveTo(0, Vector2(0.1f, 0));
  Step(3);
  EXPECT_NEAR(Axes().x, 1.0f, 1e-3f);
  EXPECT_EQ(log.Count(LogType::Warning), 2) << "one for the knob, one for the ring";
}

TEST_F(TouchStickTest, ReleasingEndsTheRunAndWhileItRunsTheValueHolds) {
  Stick("Stick", Vector2(0, 0), Vector2(1, 1), 0.3f, TouchStick::Fixed);
  Activate();
  BeginAt(0, Vector2(0, 0));
  Step();
  MoveTo(0, Vector2(0, 0.1f));
  Step();
  // The run starts while the stick is held, so that the release has something to end. With no
  // minimum time, it ends in the frame of the release and the axis drops at once.
  hub->Run->Begin();
  EndAt(0, Vector2(0, 0.1f));
  Step();
  EXPECT_FALSE(hub->Run->IsRunning()) << "the release ends the run";
  EXPECT_EQ(Axes().y, 0.0f);

  BeginAt(1, Vector2(0, 0));
  Step();
  MoveTo(1, Vector2(0, 0.1f));
  Step();
  hub->Run->Begin(10);  // a run that may not stop yet
  EndAt(1, Vector2(0, 0.1f));
  Step(5);
  EXPECT_TRUE(hub->Run->IsRunning());
  EXPECT_NEAR(Axes().y, 1.0f, 1e-3f) << "the player runs on with the finger lifted";
  // SetRunning ends the run despite the 10 given to Begin, and with it the reason for holding the
  // value.
  hub->Run->SetRunning(false);
  Step();
  EXPECT_EQ(Axes().y, 0.0f);
}

TEST_F(TouchStickTest, ATrailStickIsUnseenFollowsTheFingerAnywhereAndEmitsWhileItMoves) {
  auto* stick = Stick("Stick", Vector2(-0.8f, -0.5f), Vector2(1, 1), 0.3f, TouchStick::Trail);
  auto* particles = stick->knob->gameObject()->AddComponent<engine::ParticleSystem>();
  int modes = 0;
  // Subscribed before Activate, because the mode is reported during the stick's awake. The modes
  // are added up, so a further report of a mode other than 0 would change the total.
  stick->modeChanged += touch_hud::StickModeCallback::Lambda([&modes](int mode) { modes += mode; });
  Activate();
  EXPECT_FALSE(particles->emission().enabled());
  EXPECT_EQ(modes, TouchStick::Trail) << "the mode applied at the stick's awake";
  EXPECT_FALSE(stick->knob->GetComponent<engine::Renderer>()->enabled());
  EXPECT_FALSE(stick->ring->GetComponent<engine::Renderer>()->enabled());
  BeginAt(0, Vector2(-0.8f, -0.5f));
  Step();
  // Far outside the stick's own collider, which ends at x = −0.3 and y = 0, and yet the knob goes
  // all the way to the finger.
  MoveTo(0, Vector2(1.0f, 0.8f));
  Step();
  EXPECT_NEAR(stick->knob->position().x, 1.0f, 1e-4f) << "no area holds it";
  EXPECT_NEAR(stick->knob->position().y, 0.8f, 1e-4f);
  EXPECT_TRUE(particles->emission().enabled());
  EndAt(0, Vector2(1.0f, 0.8f));
  Step();
  EXPECT_FALSE(particles->emission().enabled());
  // No frame runs after this call: renderers and colours change within it, without a fade. The
  // ring's held alpha is 0.4 × 255 = 102, which the floating stick's fade stops just short of.
  stick->SetStickMode(TouchStick::Fixed);
  EXPECT_TRUE(stick->knob->GetComponent<engine::Renderer>()->enabled());
  EXPECT_EQ(Alpha(stick->ring.get()), 102) << "a fixed stick shows its held colours";
}

}  // namespace touch_stick_test
