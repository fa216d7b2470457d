/*
 * Draws from the engine's static random generator and checks its ranges, its repeatability and the
 * shape of its geometric samples. The draws share one state behind static calls, so the sequence
 * test seeds it before drawing, while the other tests assert bounds that hold from any state.
 */
#include "engine/math/Random.h"
#include "engine/core/Statics.h"
#include "support/EngineTest.h"

#include <set>
#include <vector>

namespace {

using engine::Random;
using engine::Vector3;

class RandomTest : public lantern_test::EngineTest {};

TEST_F(RandomTest, IntRangeExcludesTheTopAndFallsBackToMin) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A reversed range returns its first argument: there is no swap, so 5, 3 gives 5, not 3 or 4.
  EXPECT_EQ(Random::Range(5, 3), 5);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(Random::Range(0, 1), 0);
    int v = Random::Range(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 2);
    seen.insert(v);
  }
  // A thousand draws over four values leave one out with a chance near 0.75^1000, so a full set is
  // certain in practice.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
  // The width here is 2^32 - 1, which does not fit an int; computing max - min in int would
  // overflow.
  int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(RandomTest, FloatRangeStaysInsideBothEnds) {
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
  for (int i = 0; i < 1000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float r = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(r, -1.5f);
    ASSERT_LE(r, 2.5f);
  }
}

TEST_F(RandomTest, SeedAndResetRepeatTheSequence) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 5; ++i) v.push_back(Random::value());
    return v;
  };
  Random::InitState(42);
  auto first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);

  engine::Statics::ResetAll();
  auto afterReset = draw();
  Random::InitState(Random::kDefaultSeed);
  EXPECT_EQ(draw(), afterReset);
}

TEST_F(RandomTest, GeometricSamplesKeepTheirShape) {
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    auto q = Random::rotation();
    // A quaternion's dot product with itself is its squared length, so 1 means a unit rotation.
    ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    auto u = Random::rotationUniform();
    ASSERT_NEAR(engine::Quaternion::Dot(u, u), 1.0f, 1e-5f);
  }
}

}  // namespace
