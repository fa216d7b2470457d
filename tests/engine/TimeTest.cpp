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
