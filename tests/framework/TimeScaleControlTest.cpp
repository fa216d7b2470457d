#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/TimeScaleControl.h"
#include "support/EngineTest.h"

#include <cmath>

namespace time_scale_control_test {

using engine::Application;
using engine::LogType;
using engine::Time;
using framework::TimeScaleControl;

class TimeScaleControlTest : public lantern_test::EngineTest {};

TEST_F(TimeScaleControlTest, SetTimeScaleClampsWithAWarningAndScalesTheFixedStep) {
  struct Case {
    float value;
    float scale;
    bool warns;
  };
  const Case cases[] = {{0, 0.1f, true}, {1.5f, 1.0f, true}, {0.5f, 0.5f, false},
                        {0.1f, 0.1f, false}, {1.0f, 1.0f, false}, {-2, 0.1f, true}};
  for (const Case& c : cases) {
    log.Clear();
    TimeScaleControl::SetTimeScale(c.value);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scale) << c.value;
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * c.scale) << c.value;
    EXPECT_EQ(log.Count(LogType::Warning), c.warns ? 1 : 0) << c.value;
  }
  log.Clear();
  TimeScaleControl::SetTimeScale(3);
  EXPECT_EQ(log.Texts(LogType::Warning),
            std::vector<std::string>{"TimeScaleControl: the time scale must lie between 0.1 and 1; it was clamped"});
}

TEST_F(TimeScaleControlTest, TheFixedStepFollowsTheStepOfFirstUse) {
  Time::SetFixedDeltaTime(0.01f);
  TimeScaleControl::SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.005f);
  // A project step other than 0.02 s makes the factor differ from 1: 0.01 s per step is half.
  EXPECT_FLOAT_EQ(TimeScaleControl::FixedStepFactor(), 0.5f);
  Time::SetFixedDeltaTime(0.04f);  // changed behind our back: the initial step still rules
  TimeScaleControl::SetTimeScale(1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST_F(TimeScaleControlTest, FixedStepFactorIsOneWhileTheStepFollowsTheScale) {
  for (float scale : {1.0f, 0.7f, 0.25f, 0.1f}) {
    TimeScaleControl::SetTimeScale(scale);
    EXPECT_NEAR(TimeScaleControl::FixedStepFactor(), 1.0f, 1e-6f) << scale;
  }
  // Scale changed without the step: per-step quantities must grow to keep their speed.
  TimeScaleControl::SetTimeScale(1);
  Time::SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(TimeScaleControl::FixedStepFactor(), 2.0f);
  Time::SetTimeScale(0);
  EXPECT_FALSE(std::isfinite(TimeScaleControl::FixedStepFactor()));
}

TEST_F(TimeScaleControlTest, PausingTwiceAndResumingOnceRestoresTheScaleBeforeThePause) {
  TimeScaleControl::SetTimeScale(0.5f);
  TimeScaleControl::SetPaused(true);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f) << "a pause leaves the fixed step alone";
  TimeScaleControl::SetPaused(true);
  EXPECT_TRUE(TimeScaleControl::Paused());
  TimeScaleControl::SetPaused(false);
  EXPECT_FALSE(TimeScaleControl::Paused());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  // Resuming when running changes nothing.
  TimeScaleControl::SetPaused(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(TimeScaleControlTest, ASetWhilePausedRunsTimeButTheResumeRestoresTheSavedScale) {
  TimeScaleControl::SetTimeScale(0.8f);
  TimeScaleControl::SetPaused(true);
  TimeScaleControl::SetTimeScale(0.3f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  EXPECT_TRUE(TimeScaleControl::Paused());
  TimeScaleControl::SetPaused(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
  // The saved value is 1 again after a resume: a pause from a direct zero scale resumes to it.
  Time::SetTimeScale(1);
  TimeScaleControl::SetPaused(true);
  TimeScaleControl::SetPaused(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleControlTest, EasingAtSpeedOneLandsInOneStepAtSixtyFramesASecond) {
  Application::Step();  // deltaTime = 1/60 s
  TimeScaleControl::EaseTimeScale(0.4f, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(TimeScaleControlTest, EasingSlowlyApproachesStepByStepAndSnapsWithinOneHundredth) {
  Application::Step();
  std::vector<float> scales;
  for (int i = 0; i < 200 && Time::timeScale() != 0.2f; ++i) {
    TimeScaleControl::EaseTimeScale(0.2f, 0.1f);
    scales.push_back(Time::timeScale());
    Application::Step();  // deltaTime shrinks with the scale, so each step is smaller
  }
  ASSERT_GE(scales.size(), 3u);
  EXPECT_NEAR(scales[0], 1.0f - 0.8f * 0.1f, 1e-6f);
  float previousStep = 1.0f - scales[0];
  for (size_t i = 1; i + 1 < scales.size(); ++i) {
    float step = scales[i - 1] - scales[i];
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, previousStep);
    previousStep = step;
  }
  EXPECT_EQ(scales.back(), 0.2f);
  EXPECT_GE(scales[scales.size() - 2] - 0.2f, 0.01f) << "the snap comes from beyond 0.01";
  // At the target nothing happens, not even the clamp warning of a target out of range.
  Time::SetTimeScale(2);
  TimeScaleControl::EaseTimeScale(2, 1);
  EXPECT_EQ(Time::timeScale(), 2.0f);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  Time::SetTimeScale(1);
  TimeScaleControl::EaseTimeScale(5, 1);  // clamped onto 1, where it already is
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace time_scale_control_test
