/*
 * Checks the shake component on one object against quakes begun on an event hub that belongs to
 * another object. The fixture builds the hub first and then the component, and runs one frame
 * before each test. A quake's Vector3 argument carries the two strengths in x and y and the
 * duration in z; the resulting force can be read through the hub's QuakeForce or from the
 * component's own field. The tests follow that path from start to fade and stop, then cover paused
 * time, a bomb-triggered quake, a disabled component, a wrong argument type and a scene with no
 * hub.
 */
#include "player/ActivityShake.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/SmoothNoise.h"
#include "support/EngineTest.h"

#include <cmath>

namespace activity_shake_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using framework::FirstPersonEventHub;
using framework::SmoothNoise;
using player::ActivityShake;

class ActivityShakeTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The share of jolts is measured over random draws, so a fixed seed keeps that count
    // repeatable.
    engine::Random::InitState(11);
    hub_ = GameObject::Create("Player")->AddComponent<FirstPersonEventHub>();
    shake_ = GameObject::Create("Quake source")->AddComponent<ActivityShake>();
    Application::Step();
  }
  FirstPersonEventHub* hub_ = nullptr;
  ActivityShake* shake_ = nullptr;
};

TEST_F(ActivityShakeTest, QuakeShakesAtFullStrengthFadesOverItsLastSecondAndEndsAtItsTime) {
  const float start = Time::time();
  ASSERT_TRUE(hub_->Quake->TryBeginWithArgument(Vector3(0.05f, 0.05f, 10)));
  EXPECT_EQ(shake_->strength, Vector2(0.05f, 0.05f));
  EXPECT_FLOAT_EQ(shake_->endTime, start + 10);
  EXPECT_FLOAT_EQ(hub_->Quake->AutoStopAfter(), 10);

  int frames = 0, jolts = 0;
  bool faded = false;
  // The extra second bounds the loop, so a quake that fails to stop ends in a failed expectation
  // and not in a hang.
  while (hub_->Quake->IsRunning() && Time::time() < start + 11) {
    Application::Step();
    // The step itself may have ended the quake, and the force formula below holds just for frames
    // in which it still runs.
    if (!hub_->Quake->IsRunning()) break;
    const float left = shake_->endTime - Time::time();
    // With 4 s left the fade is 1; with 0.25 s left it is 0.25, so x becomes noise.x * 0.05 *
    // 0.25.
    const float fade = std::fmin(left, 1.0f);
    // The noise is a function of the game time, so it reads the same for the rest of this frame.
    const Vector3 noise = SmoothNoise::CenteredVector3(1);
    const Vector3 got = hub_->QuakeForce->Get();
    ASSERT_EQ(got, shake_->shake);
    ASSERT_FLOAT_EQ(got.x, noise.x * 0.05f * fade) << "at " << Time::time() - start;
    ASSERT_FLOAT_EQ(got.z, noise.z * 0.05f * fade);
    if (left > 1) ASSERT_EQ(fade, 1);
    else faded = true;
    // The vertical part is a jolt that is absent in many frames. At full fade its size is at most
    // 0.05 * 0.35 = 0.0175. Multiplying by the fade, and taking its absolute value in the bound,
    // also covers a last frame slightly past endTime, where the fade is negative.
    if (got.y != 0) {
      ++jolts;
      ASSERT_GT(got.y * fade, 0);
      ASSERT_LE(std::fabs(got.y), 0.05f * 0.35f * std::fabs(fade));
    }
    ++frames;
  }
  EXPECT_GE(frames, 595);  // ten seconds of frames at 1/60 s
  EXPECT_TRUE(faded);
  EXPECT_FALSE(hub_->Quake->IsRunning());
  // Stopped by the activity's own timer within a frame of the ten seconds.
  EXPECT_NEAR(Time::time() - start, 10, 2 * Time::deltaTime());
  EXPECT_NEAR(jolts / static_cast<float>(frames), 0.3f, 0.06f);

  Application::Step();
  EXPECT_EQ(shake_->shake, Vector3::zero());
}

TEST_F(ActivityShakeTest, AtTimeScaleZeroTheShakeHoldsWhatTheCameraWroteBack) {
  hub_->Quake->TryBeginWithArgument(Vector3(1, 1, 5));
  Application::StepFrames(3);
  Time::SetTimeScale(0);
  // Stands in for the camera writing a changed force back. Since game time stands still, the quake
  // cannot reach its end, and five frames must leave this value alone.
  hub_->QuakeForce->Set(Vector3(0.25f, -0.5f, 0.75f));
  Application::StepFrames(5);
  EXPECT_EQ(hub_->QuakeForce->Get(), Vector3(0.25f, -0.5f, 0.75f));
  EXPECT_TRUE(hub_->Quake->IsRunning());
}

TEST_F(ActivityShakeTest, BombShakeStartsAOneSecondQuakeAndIsIgnoredWhileOneRuns) {
  const float start = Time::time();
  hub_->BombShake->Send(2);
  ASSERT_TRUE(hub_->Quake->IsRunning());
  EXPECT_EQ(hub_->Quake->Argument().As<Vector3>(), Vector3(1, 1, 1));
  EXPECT_EQ(shake_->strength, Vector2(1, 1));
  EXPECT_FLOAT_EQ(shake_->endTime, start + 1);

  Application::StepFrames(10);
  // A second, larger bomb during the quake must change neither strength, end time nor argument.
  hub_->BombShake->Send(8);
  EXPECT_EQ(shake_->strength, Vector2(1, 1));
  EXPECT_FLOAT_EQ(shake_->endTime, start + 1);
  EXPECT_EQ(hub_->Quake->Argument().As<Vector3>(), Vector3(1, 1, 1));

  // Ten frames plus one second lie beyond the end time of start + 1.
  Application::StepSeconds(1);
  EXPECT_FALSE(hub_->Quake->IsRunning());
}

TEST_F(ActivityShakeTest, DisabledItNoLongerAnswersTheHub) {
  hub_->Quake->TryBeginWithArgument(Vector3(1, 1, 5));
  Application::StepFrames(3);
  shake_->SetEnabled(false);
  EXPECT_EQ(hub_->QuakeForce->Get(), Vector3::zero());
  // The quake has to end first: a bomb sent while one runs is ignored anyway, so the check below
  // would prove nothing about the disabled component.
  hub_->Quake->End();
  hub_->BombShake->Send(2);
  EXPECT_FALSE(hub_->Quake->IsRunning());
}

TEST_F(ActivityShakeTest, AnArgumentThatIsNotAVector3LeavesTheShakeIdleWithAnError) {
  // The activity itself accepts a float and begins; the component logs one error and keeps its
  // strength at zero.
  hub_->Quake->SetArgument(engine::Value(3.0f));
  ASSERT_TRUE(hub_->Quake->TryBegin());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(shake_->strength, Vector2::zero());
  Application::StepFrames(3);
  EXPECT_EQ(shake_->shake.x, 0);
  EXPECT_EQ(shake_->shake.z, 0);
}

class LoneActivityShakeTest : public lantern_test::EngineTest {};

TEST_F(LoneActivityShakeTest, WithoutAHubItNeitherAttachesNorShakes) {
  auto* shake = GameObject::Create("Quake source")->AddComponent<ActivityShake>();
  // A non-zero marker shows that no frame writes the field; a zero could not be told from a reset.
  shake->shake = Vector3(1, 2, 3);
  Application::StepFrames(5);
  shake->ShakeForStrength(2);
  EXPECT_EQ(shake->Hub(), nullptr);
  EXPECT_EQ(shake->shake, Vector3(1, 2, 3));
  EXPECT_EQ(shake->strength, Vector2::zero());
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace activity_shake_test
