/*
 * Checks small ambient behaviours one at a time: lights that fade or flicker, and objects that
 * move, drift, spin or look at a target. Each test builds bare objects in code, adds the
 * behaviour, steps the engine by frames or seconds, and compares the light, the transform or the
 * behaviour's own fields with worked-out values. Missing lights and targets are covered too,
 * through the error log or the behaviour's removal.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "interaction/ambient/LightEffects.h"
#include "interaction/ambient/MotionBehaviours.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ambient_effects_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;

using AmbientEffectsTest = lantern_test::EngineTest;

TEST_F(AmbientEffectsTest, LightFadeOutReachesZeroOverItsFadeTime) {
  struct Case {
    float fadeTime;
    float seconds;  // until the light is out
  };
  // A fade time of 0 still takes one second, and a negative one counts by its size, so -4 fades
  // over 4 seconds and reads back as 4.
  for (const Case c : {Case{0, 1}, Case{4, 4}, Case{-4, 4}}) {
    SCOPED_TRACE(c.fadeTime);
    auto* light = GameObject::Create("Lamp")->AddComponent<engine::Light>();
    light->SetIntensity(2);
    auto* fade = light->gameObject()->AddComponent<interaction::LightFadeOut>();
    fade->fadeTime = c.fadeTime;
    // The two steps bracket the end: 0.05 seconds before it the light must still shine, 0.05
    // seconds after it must be out. The last frame may carry the intensity slightly below zero,
    // hence the check for at most zero with a tolerance.
    Application::StepSeconds(c.seconds - 0.05f);
    EXPECT_GT(light->intensity(), 0.0f);
    Application::StepSeconds(0.1f);
    EXPECT_LE(light->intensity(), 0.0f);
    EXPECT_NEAR(light->intensity(), 0.0f, 0.05f);
    EXPECT_EQ(fade->fadeTime, std::fabs(c.fadeTime));
  }
}

TEST_F(AmbientEffectsTest, LightFadeOutWaitsItsDelayAndWithoutALightRemovesOnlyItself) {
  auto* light = GameObject::Create("Lamp")->AddComponent<engine::Light>();
  auto* fade = light->gameObject()->AddComponent<interaction::LightFadeOut>();
  fade->delay = 0.5f;
  // 0.45 seconds lie inside the delay and must leave the intensity alone; the further 0.2 reach
  // 0.65, past the 0.5 at which fading starts.
  Application::StepSeconds(0.45f);
  EXPECT_EQ(light->intensity(), 1.0f);
  Application::StepSeconds(0.2f);
  EXPECT_LT(light->intensity(), 1.0f);

  auto* bare = GameObject::Create("Bare");
  auto* keeper = bare->AddComponent<interaction::Spinner>();
  // Held in a Ref, which tests false once the component is gone. The spinner beside it would
  // reveal a removal that took the whole object along.
  engine::Ref<interaction::LightFadeOut> lonely = bare->AddComponent<interaction::LightFadeOut>();
  Application::Step();
  EXPECT_FALSE(lonely);
  EXPECT_TRUE(engine::Object::IsAlive(bare));
  EXPECT_TRUE(engine::Object::IsAlive(keeper));
}

TEST_F(AmbientEffectsTest, FlickerWithOneIntensityAlwaysLightsAtIt) {
  auto* light = GameObject::Create("Candle")->AddComponent<engine::Light>();
  auto* flicker = light->gameObject()->AddComponent<interaction::LightIntensityFlickerB>();
  // With equal bounds, whatever intensity is picked between them has to be 0.7.
  flicker->minIntensity = flicker->maxIntensity = 0.7f;
  std::set<bool> states;
  for (int i = 0; i < 120; ++i) {
    Application::Step();
    states.insert(light->enabled());
    if (light->enabled()) {
      ASSERT_FLOAT_EQ(light->intensity(), 0.7f);
    }
  }
  EXPECT_EQ(states.size(), 2u) << "it went both on and off";
}

TEST_F(AmbientEffectsTest, FlickerWithoutALightEndsWithOneError) {
  GameObject::Create("Nothing")->AddComponent<interaction::LightIntensityFlicker>();
  // Thirty frames give a repeated error the chance to show; a count of one means the behaviour
  // gave up after the first.
  Application::StepFrames(30);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(AmbientEffectsTest, ConstantMoverMovesInItsOwnAxes) {
  auto* mover = GameObject::Create("Lift")->AddComponent<interaction::ConstantMover>();
  // A quarter turn about z points the object's own y axis along world -x, so one second of upward
  // movement must end at x = -1. Moving in world axes would end at y = 1 instead.
  mover->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
  Application::StepSeconds(1.0f);
  const Vector3 p = mover->transform()->position();
  EXPECT_NEAR(p.x, -1.0f, 0.02f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(AmbientEffectsTest, HoverDriftFallsUnderGravityAndIsDamped) {
  auto* drift = GameObject::Create("Ember")->AddComponent<interaction::HoverDrift>();
  // A fixed step makes the numbers exact: two frames cover 0.1 seconds, in which the vertical
  // speed reaches -1.
  Application::SetFrameDelta(0.05f);
  Application::StepFrames(2);
  EXPECT_NEAR(drift->verticalSpeed, -1.0f, 1e-5f);
  EXPECT_EQ(drift->velocity, Vector3(0, 1, 0)) << "damping 1 leaves the velocity";

  // Damping multiplies the velocity once per frame, whatever the frame's length: 1 becomes 0.5,
  // then 0.25.
  drift->damping = 0.5f;
  drift->elapsed = 1.0f;
  drift->velocity = {0, 1, 0};
  Application::Step();
  EXPECT_FLOAT_EQ(drift->velocity.y, 0.5f);
  Application::Step();
  EXPECT_FLOAT_EQ(drift->velocity.y, 0.25f);

  // Damping is back at 1 so that only the cut-off for tiny values acts: 0.0009 of either sign
  // becomes zero, while 0.001 stays.
  drift->damping = 1.0f;
  drift->velocity = {0.001f, 0.0009f, -0.0009f};
  Application::Step();
  EXPECT_EQ(drift->velocity, Vector3(0.001f, 0, 0));
}

TEST_F(AmbientEffectsTest, SpinnerAndLookerTurnTheObject) {
  auto* spinner = GameObject::Create("Fan")->AddComponent<interaction::Spinner>();
  auto* looker = GameObject::Create("Eye")->AddComponent<interaction::TargetLooker>();
  auto* target = GameObject::Create("Target");
  target->transform()->SetPosition({5, 0, 0});
  looker->target = target->transform();
  Application::StepSeconds(0.5f);
  // Half a second gives 45 degrees about x, which is 90 degrees a second.
  EXPECT_NEAR(spinner->transform()->eulerAngles().x, 45.0f, 1.0f);
  EXPECT_NEAR(Vector3::Distance(looker->transform()->forward(), {1, 0, 0}), 0.0f, 1e-4f);
  looker->target = nullptr;
  // Counted from here, so that just the error from the frame without a target is measured.
  const int before = log.ErrorCount();
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), before + 1);
}

}  // namespace ambient_effects_test
