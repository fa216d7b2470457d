#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using lantern_test::EngineTest;

TEST_F(EngineTest, NegativeTimeScaleIsRefused) {
  engine::Time::SetTimeScale(-1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace

// Real time plays at the clock's pace: frames wait for their share of wall time instead of
// racing through with tiny deltas.
TEST_F(EngineTest, RealtimeFramesWaitForTheirShareOfTheWallClock) {
  engine::Application::SetFrameDelta(1.0f / 50.0f);
  engine::Application::SetRealtime(true);
  engine::Application::Step();
  const float start = engine::Time::realtimeSinceStartup();
  for (int i = 0; i < 5; ++i) {
    engine::Application::Step();
    EXPECT_GE(engine::Time::unscaledDeltaTime(), 1.0f / 50.0f * 0.999f) << "frame " << i;
  }
  EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 5.0f / 50.0f * 0.999f);
}
