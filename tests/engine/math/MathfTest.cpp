/*
 * Checks Mathf's scalar helpers: rounding, tolerance, angles, interpolation, damping, powers of
 * two and noise. Most tests run a table of inputs or single calls with results worked out by hand.
 * The damping tests differ in that state runs through them: SmoothDamp reads and updates the
 * velocity passed by reference, so the same variable has to go into each following call. The noise
 * test samples a grid and checks properties instead of exact values.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Mathf;

TEST(MathfTest, RoundsHalvesToEven) {
  struct Case {
    float in;
    float out;
  };
  const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f}, {-0.5f, -0.0f},
                        {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.49f, 2.0f},  {2.51f, 3.0f}, {-3.5f, -4.0f}};
  for (const Case& c : cases) {
    // The expected -0.0f also matches a plain zero, since the two compare equal; the sign of a
    // zero result is not checked.
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, SignCountsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, ApproximatelyUsesRelativeToleranceAndTinyFloor) {
  struct Case {
    float a, b;
    bool equal;
  };
  // The tolerance grows with the larger value: near 1e6 a gap of 0.5 passes and 2 does not, which
  // puts it at about a millionth. Next to zero that would shrink to nothing, so a fixed floor
  // between 5e-38 and 1e-37 takes over.
  const Case cases[] = {
      {1.0f, 1.0f + 1e-7f, true},       {1.0f, 1.00001f, false},    {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 2.0f, false},       {0.0f, 5e-38f, true},       {0.0f, 1e-37f, false},
      {-1.0f, -1.0f - 1e-7f, true},     {0.0f, 1e-6f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(MathfTest, AnglesWrapTheShortWay) {
  // 350 - 10 = 340 is more than half a turn, so it becomes 340 - 360 = -20. A half turn comes out
  // as +180 from either side.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, -180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
  // The result is start plus part of the short difference, 350 + 0.5 * 20, and is not wrapped back
  // below 360.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t clamped to 1
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // Once the target is within reach it is returned as given, 10 and not the equivalent 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0.0f);
  // The value runs up to 2 and back down with a period of 4, so 3 is on the way down at 1 and 5 on
  // the next way up at 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
}

TEST(MathfTest, InterpolationClampsAndSurvivesEqualEnds) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // Equal ends would mean dividing by zero, so the answer is 0 whatever the value.
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
}

TEST(MathfTest, SmoothDampTakesTheCriticallyDampedStep) {
  float velocity = 0.0f;
  // The gap is 0 - 10 = -10 and the step term (0 + 2 * -10) * 0.1 = -2. Together they make the 12
  // below, and 0 - 2 * -2 makes the 4.
  float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  // omega = 2, x = 0.2, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3); out = 10 - 12 e, velocity = 4 e.
  EXPECT_NEAR(out, 0.172634f, 1e-5f);
  EXPECT_NEAR(velocity, 3.275789f, 1e-5f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  // 600 frames of 1/60 s are 10 s, over thirty smoothing times. The assertion ends the test at the
  // first overshoot instead of reporting every later frame.
  for (int frame = 0; frame < 600; ++frame) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f) << "frame " << frame;
  }
  EXPECT_NEAR(value, 10.0f, 1e-4f);

  // A zero step at the target (time scale 0) must not poison the velocity.
  velocity = 0.0f;
  // A velocity found by dividing the distance by the step would be 0 / 0 here, and the NaN would
  // carry into each later call.
  EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);

  // The angle form goes through 360 instead of back down through 180.
  float angleVelocity = 0.0f;
  float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_GT(angle, 350.0f);
  EXPECT_GT(angleVelocity, 0.0f);
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int in, next, closest;
    bool isPower;
  };
  // 5 is nearer to 4 than to 8, while 6 is equally far from both and goes up. Zero stays zero and
  // is not a power.
  const Case cases[] = {{1, 1, 1, true}, {3, 4, 4, false}, {4, 4, 4, true},     {5, 8, 4, false},
                        {6, 8, 8, false}, {7, 8, 8, false}, {1000, 1024, 1024, false}, {0, 0, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower) << c.in;
  }
}

TEST(MathfTest, PerlinNoiseIsSmoothBoundedAndHalfOnTheLattice) {
  EXPECT_EQ(Mathf::PerlinNoise(0.0f, 0.0f), 0.5f);
  EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
  // The ends start crossed over, so the first sample within 0 to 1 sets both.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      float x = i * 0.173f - 17.0f;
      float y = j * 0.131f - 13.0f;
      float n = Mathf::PerlinNoise(x, y);
      lo = Mathf::Min(lo, n);
      hi = Mathf::Max(hi, n);
      // A thousandth of a step may change the noise by no more than 0.01, so a jump at a cell
      // border under a sample would fail.
      ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f) << x << ", " << y;
    }
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.5f);  // actually varies
  EXPECT_EQ(Mathf::PerlinNoise(1.37f, 2.71f), Mathf::PerlinNoise(1.37f, 2.71f));
}

}  // namespace
