/*
 * Drives a stamina limit through whole engine frames and checks how it stops a run, switches on
 * its effect and sound, and refills. The fixture wires the limit to an effect object, a sound
 * source and a clip, then steps once so that it starts with those set. The tests begin or end the
 * run through the hub, step frames and read the limit's value. Their frame counts rest on sixty
 * frames a second and one unit drained or refilled per second.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/PlayerEventHub.h"
#include "interaction/zones/ActivityLimit.h"
#include "interaction/zones/EffectBehaviour.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace activity_limit_test {

using engine::Application;
using engine::GameObject;
using interaction::ActivityLimit;

// A player hub, the limit, the winded effect (switched off) and a sound source.
class ActivityLimitTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The limit is never handed this hub and has to find it by itself.
    hub = GameObject::Create("Player")->AddComponent<framework::PlayerEventHub>();
    effect = GameObject::Create("View")->AddComponent<interaction::EffectBehaviour>();
    effect->SetEnabled(false);
    source = GameObject::Create("Breath")->AddComponent<engine::AudioSource>();
    clip = engine::AudioClip::Create("panting", 44100, 1, 44100);
    limit = GameObject::Create("Stamina")->AddComponent<ActivityLimit>();
    limit->effectObject = effect->gameObject();
    limit->soundSource = source;
    limit->exhaustedClip = clip;
    Application::Step();
  }

  // Frames stepped until the run stops, at most `limitFrames`.
  int FramesUntilStopped(int limitFrames) {
    for (int i = 1; i <= limitFrames; ++i) {
      Application::Step();
      if (!hub->Run->IsRunning()) return i;
    }
    // Still running after the last frame; callers that assert a positive count catch this.
    return -1;
  }

  framework::PlayerEventHub* hub = nullptr;
  interaction::EffectBehaviour* effect = nullptr;
  engine::AudioSource* source = nullptr;
  engine::AudioClip* clip = nullptr;
  ActivityLimit* limit = nullptr;
};

TEST_F(ActivityLimitTest, TenSecondsOfRunningExhaustItAndTheEffectLastsTheRefillRate) {
  ASSERT_FLOAT_EQ(limit->currentValue, 10.0f);
  ASSERT_TRUE(hub->Run->TryBegin());
  const int frames = FramesUntilStopped(700);
  EXPECT_NEAR(frames, 600, 1);
  EXPECT_EQ(limit->currentValue, 0.0f);
  EXPECT_TRUE(effect->enabled());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), clip);
  // The effect should last one second, or 60 frames: still on after 59, off after 61, with a frame
  // of slack on either side.
  Application::StepFrames(59);
  EXPECT_TRUE(effect->enabled());
  Application::StepFrames(2);
  EXPECT_FALSE(effect->enabled());
}

TEST_F(ActivityLimitTest, RefillsAtTheRateUpToTheFullValue) {
  ASSERT_TRUE(hub->Run->TryBegin());
  Application::StepFrames(300);
  EXPECT_NEAR(limit->currentValue, 5.0f, 0.02f);
  ASSERT_TRUE(hub->Run->TryEnd());
  // 330 frames would refill 5.5 units on top of about 5, so landing on exactly 10 shows the cap.
  Application::StepFrames(330);
  EXPECT_FLOAT_EQ(limit->currentValue, 10.0f);
}

TEST_F(ActivityLimitTest, AfterExhaustionTheRunStartsOnlyOnceTwoHaveRefilled) {
  ASSERT_TRUE(hub->Run->TryBegin());
  ASSERT_GT(FramesUntilStopped(700), 0);
  int refusedFrames = 0;
  // TryBegin is asked before each step, so the count is the frames spent refused: two units at one
  // a second take about 120. The bound of 300 keeps a run that never restarts from hanging the
  // test.
  while (!hub->Run->TryBegin() && refusedFrames < 300) {
    Application::Step();
    ++refusedFrames;
  }
  EXPECT_NEAR(refusedFrames, 120, 1);
  EXPECT_GE(limit->currentValue, 2.0f);
}

TEST_F(ActivityLimitTest, ARefusedStopRepeatsTheExhaustionEveryFrame) {
  int stopAttempts = 0;
  bool allowStop = false;
  // Both locals are captured by reference, so setting allowStop later changes the answer of the
  // condition already added.
  hub->Run->StopConditions += framework::ActivityCondition::Lambda([&] {
    ++stopAttempts;
    return allowStop;
  });
  ASSERT_TRUE(hub->Run->TryBegin());
  limit->currentValue = 0.05f;
  Application::StepFrames(3);  // the third frame empties it
  const int first = stopAttempts;
  EXPECT_GE(first, 1);
  // Silenced by hand, so that a playing source afterwards can only have been started again.
  source->Stop();
  Application::StepFrames(5);
  EXPECT_EQ(stopAttempts, first + 5);
  EXPECT_TRUE(hub->Run->IsRunning());
  EXPECT_TRUE(source->isPlaying());  // restarted
  EXPECT_TRUE(effect->enabled());
  allowStop = true;
  Application::Step();
  EXPECT_FALSE(hub->Run->IsRunning());
}

TEST_F(ActivityLimitTest, WithoutRefillTheEffectEndsInTheNextFrameAndNothingRefills) {
  limit->refillRate = 0;
  ASSERT_TRUE(hub->Run->TryBegin());
  // Less than the 1/60 a single frame drains, so the next step empties it.
  limit->currentValue = 0.01f;
  Application::Step();
  ASSERT_FALSE(hub->Run->IsRunning());
  EXPECT_TRUE(effect->enabled());
  Application::Step();
  EXPECT_FALSE(effect->enabled());
  Application::StepFrames(60);
  EXPECT_EQ(limit->currentValue, 0.0f);
  EXPECT_FALSE(hub->Run->TryBegin());
}

using ActivityLimitWithoutHubTest = lantern_test::EngineTest;

TEST_F(ActivityLimitWithoutHubTest, DoesNoWork) {
  auto* limit = GameObject::Create("Stamina")->AddComponent<ActivityLimit>();
  Application::Step();
  EXPECT_FALSE(limit->playerHub);
  // Below full, so that any drain or refill in the ten frames would show.
  limit->currentValue = 4;
  Application::StepFrames(10);
  EXPECT_EQ(limit->currentValue, 4.0f);
}

}  // namespace activity_limit_test
