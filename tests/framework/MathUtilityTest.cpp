/*
 * Checks the small numeric helpers at the inputs where they are easiest to get wrong: NaN, values
 * equal to a threshold, exact halves and negative numbers. It also checks how the authority flag
 * answers with and without networking. Most cases are pure calls, but the wave depends on the
 * engine clock and the authority case on static state, so their statements cannot be reordered.
 */
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/AuthorityFlag.h"
#include "framework/MathUtility.h"
#include "support/EngineTest.h"

#include <cmath>

namespace math_utility_test {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using framework::AuthorityFlag;
using framework::MathUtility;

class MathUtilityTest : public lantern_test::EngineTest {};

TEST_F(MathUtilityTest, NaNComponentsTakeTheFallbacksComponent) {
  const float nan = std::nanf("");
  EXPECT_EQ(MathUtility::NaNSafeFloat(nan, 3), 3);
  EXPECT_EQ(MathUtility::NaNSafeFloat(-1, 3), -1);
  Vector2 v2 = MathUtility::NaNSafeVector2({nan, 2}, {7, 8});
  EXPECT_EQ(v2.x, 7);
  EXPECT_EQ(v2.y, 2);
  Vector3 v3 = MathUtility::NaNSafeVector3({1, nan, nan}, {7, 8, 9});
  EXPECT_EQ(v3.x, 1);
  EXPECT_EQ(v3.y, 8);
  EXPECT_EQ(v3.z, 9);
  // Mixes NaN and valid components to show that each is replaced on its own: x and z come from the
  // fallback, y and w stay.
  Quaternion q = MathUtility::NaNSafeQuaternion({nan, 0.5f, nan, 1}, {1, 2, 3, 4});
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.y, 0.5f);
  EXPECT_EQ(q.z, 3);
  EXPECT_EQ(q.w, 1);
}

TEST_F(MathUtilityTest, SnapToZeroClearsComponentsStrictlyBelowEpsilon) {
  Vector3 v = MathUtility::SnapToZero({0.00005f, 1, -0.00005f}, 0.0001f);
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 1);
  EXPECT_EQ(v.z, 0);
  EXPECT_EQ(MathUtility::SnapToZero({0.0001f, 0, 0}, 0.0001f).x, 0.0001f) << "equal to epsilon stays";
  EXPECT_EQ(MathUtility::SnapToZeroFloat(-0.0001f, 0.0001f), -0.0001f);
  EXPECT_EQ(MathUtility::SnapToZeroFloat(-0.00009f, 0.0001f), 0);
}

TEST_F(MathUtilityTest, ReduceDecimalsRoundsHalvesToEven) {
  // The expected result is value × factor, rounded, then divided by factor: 1.23456 × 100 rounds
  // to 123 and gives 1.23.
  struct Case {
    float value, factor, expected;
  };
  // 1.2345f × 1000 is exactly 1234.5 in single precision, and its half goes to the even 1234.
  const Case cases[] = {{1.2345f, 1000, 1.234f}, {2.5f, 1, 2}, {3.5f, 1, 4}, {-2.5f, 1, -2}, {1.23456f, 100, 1.23f}};
  // Stops the test if the product is not an exact half, since the first case would then no longer
  // exercise a tie.
  ASSERT_EQ(1.2345f * 1000.0f, 1234.5f);
  for (const Case& c : cases) EXPECT_EQ(MathUtility::ReduceDecimals(c.value, c.factor), c.expected) << c.value;
}

TEST_F(MathUtilityTest, OddAndTimeWave) {
  EXPECT_TRUE(MathUtility::IsOdd(3));
  // In C++ -1 % 2 is -1, so a comparison of the remainder with 1 would miss negative odd numbers.
  EXPECT_TRUE(MathUtility::IsOdd(-1));
  EXPECT_FALSE(MathUtility::IsOdd(0));
  EXPECT_FALSE(MathUtility::IsOdd(-4));
  // Must run before any frame is stepped, while the time is still 0.
  EXPECT_FLOAT_EQ(MathUtility::TimeWave(1, 2, 0), 2) << "cos 0 at time 0";
  engine::Application::StepFrames(30);
  float t = engine::Time::time();
  EXPECT_FLOAT_EQ(MathUtility::TimeWave(3, 0.5f, 0.25f), std::cos((t + 0.25f) * 3) * 0.5f);
}

TEST_F(MathUtilityTest, EveryInstanceIsTheAuthorityWhileNotNetworked) {
  EXPECT_TRUE(AuthorityFlag::IsAuthority());
  AuthorityFlag::SetAuthority(false);
  EXPECT_TRUE(AuthorityFlag::IsAuthority());
  AuthorityFlag::Networked = true;
  // The false given before networking was turned on has not carried over; only the one set below
  // counts.
  EXPECT_TRUE(AuthorityFlag::IsAuthority());
  AuthorityFlag::SetAuthority(false);
  EXPECT_FALSE(AuthorityFlag::IsAuthority());
  AuthorityFlag::Networked = false;
  EXPECT_TRUE(AuthorityFlag::IsAuthority());
}

}  // namespace math_utility_test
