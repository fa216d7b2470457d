/*
 * Checks the gradient noise in one, two and three coordinates, along with the tables and helpers
 * it is built from. A coordinate is shifted by 4096 and split into a lattice cell and a fraction;
 * the cells repeat every 256, and inputs that are not finite or do not fit a 32-bit integer give
 * 0. Properties such as zeros on the lattice, bounded values and small changes for small steps are
 * tested over many points, and exact numbers only where they can be derived by hand. Fixed seeds
 * keep the samples the same from run to run.
 */
#include "framework/PerlinNoise.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace perlin_noise_test {

using framework::PerlinNoise;

class PerlinNoiseTest : public lantern_test::EngineTest {};

TEST_F(PerlinNoiseTest, IsZeroAtIntegerCoordinates) {
  PerlinNoise noise(1);
  // Includes the wrap from cell 255 to 256, negative values, and -4000, which the shift by 4096
  // still brings above zero.
  const float points[][2] = {{0, 0}, {1, 2}, {-3, 7}, {255, 256}, {-4000, 100}, {1000, -1}, {511, 513}};
  for (auto& p : points) EXPECT_EQ(noise.Noise(p[0], p[1]), 0.0f) << p[0] << ", " << p[1];
}

TEST_F(PerlinNoiseTest, IsContinuousAndStaysWithinOne) {
  PerlinNoise noise(2);
  float largest = 0;
  for (int i = 0; i < 300; ++i)
    for (int j = 0; j < 40; ++j) {
      // Steps of 0.137 and 0.291 spread the samples over different places within the cells, on
      // both sides of zero.
      float x = -20.0f + i * 0.137f;
      float y = -3.0f + j * 0.291f;
      float n = noise.Noise(x, y);
      ASSERT_TRUE(std::isfinite(n));
      ASSERT_LE(std::fabs(n), 1.0f) << x << ", " << y;
      // Kept so the test can reject noise that is constantly near zero, which would pass every
      // other check here.
      largest = std::max(largest, std::fabs(n));
      // The gradients are unit vectors, so the noise cannot change faster than about 2 per unit.
      EXPECT_LT(std::fabs(noise.Noise(x + 0.001f, y) - n), 0.004f) << x << ", " << y;
      EXPECT_LT(std::fabs(noise.Noise(x, y + 0.001f) - n), 0.004f) << x << ", " << y;
    }
  EXPECT_GT(largest, 0.1f);  // not flat
}

TEST_F(PerlinNoiseTest, NonFiniteAndHugeInputsGiveZero) {
  PerlinNoise noise(3);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // 1e30 is finite but far outside the integer range, so a check for NaN and infinity alone would
  // let it through to the conversion.
  for (float bad : {nan, inf, -inf, 1e30f, -1e30f}) {
    EXPECT_EQ(noise.Noise(bad, 0.5f), 0.0f) << bad;
    EXPECT_EQ(noise.Noise(0.5f, bad), 0.0f) << bad;
  }
}

TEST_F(PerlinNoiseTest, TablesHoldUnitGradientsAndAShuffledPermutationRepeatedAtTheEnd) {
  PerlinNoise noise(4);
  const auto& p = noise.permutation();
  const auto& g = noise.gradients2();
  // Sorting a copy of the first kCells entries must give 0, 1, 2 and so on, which proves that no
  // cell is missing or doubled.
  std::vector<int> cells(p.begin(), p.begin() + PerlinNoise::kCells);
  std::sort(cells.begin(), cells.end());
  for (int i = 0; i < PerlinNoise::kCells; ++i) ASSERT_EQ(cells[i], i);
  // The unshuffled table would also pass the check above, so the order is tested separately.
  EXPECT_FALSE(std::is_sorted(p.begin(), p.begin() + PerlinNoise::kCells));
  for (int i = 0; i < PerlinNoise::kTableSize; ++i) {
    ASSERT_NEAR(std::hypot(g[i][0], g[i][1]), 1.0f, 1e-6f) << i;
    // Entries from kCells on repeat the start of the table, so an index slightly past the end
    // reads the same value as its wrapped counterpart.
    if (i >= PerlinNoise::kCells) {
      ASSERT_EQ(p[i], p[i - PerlinNoise::kCells]) << i;
      ASSERT_EQ(g[i], g[i - PerlinNoise::kCells]) << i;
    }
  }
}

TEST_F(PerlinNoiseTest, ASeedRepeatsTheNoiseAndTheClockDoesNot) {
  PerlinNoise a(99), b(99), c(100);
  EXPECT_EQ(a.permutation(), b.permutation());
  EXPECT_EQ(a.gradients2(), b.gradients2());
  EXPECT_EQ(a.Noise(3.3f, -7.1f), b.Noise(3.3f, -7.1f));
  EXPECT_NE(a.permutation(), c.permutation());
  // Made one directly after the other, yet their tables must differ: a clock too coarse to tell
  // them apart would give the same seed twice.
  PerlinNoise clock1, clock2;
  EXPECT_NE(clock1.permutation(), clock2.permutation());
  // Whatever the seed, one instance has to answer the same point alike each time.
  EXPECT_EQ(clock1.Noise(0.4f, 0.6f), clock1.Noise(0.4f, 0.6f));
}

TEST_F(PerlinNoiseTest, OneAndThreeCoordinatesFollowTheLatticeAndItsEdges) {
  PerlinNoise noise(5);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float got, want;
  };
  // Results are compared exactly, which works for the periods because floats between 4096 and 8192
  // are 1/2048 apart. After the shift, 256.2 and 0.2 are rounded to the same fraction.
  const Case cases[] = {
      {"integer, one coordinate", noise.Noise(-17.0f), 0},
      {"integer, one coordinate", noise.Noise(300.0f), 0},
      {"integer point", noise.Noise(3, -4, 250), 0},
      {"integer point", noise.Noise(-4000, 0, 511), 0},
      {"repeats every 256", noise.Noise(256.25f), noise.Noise(0.25f)},
      {"repeats every 256 along z", noise.Noise(0.3f, 0.6f, 256.2f), noise.Noise(0.3f, 0.6f, 0.2f)},
      // 0.25 and 0.2502 land on the same float once 4096 is added.
      {"one step of 1/2048", noise.Noise(0.2502f), noise.Noise(0.25f)},
      // 10^9 + 4096 is a float and lies in cell 0, as 0 does: still the lattice's value.
      {"large but in range", noise.Noise(1e9f, 0.3f, 0.7f), noise.Noise(0.0f, 0.3f, 0.7f)},
      {"NaN", noise.Noise(nan), 0},
      {"infinite", noise.Noise(0.5f, -inf, 0.5f), 0},
      {"beyond a 32-bit integer", noise.Noise(3e9f), 0},
      {"beyond a 32-bit integer", noise.Noise(0.5f, 0.5f, -3e9f), 0},
      {"beyond a 32-bit integer, two coordinates", noise.Noise(0.5f, 3e9f), 0},
      {"fade at 0", PerlinNoise::Fade(0), 0},
      {"fade at 0.5", PerlinNoise::Fade(0.5f), 0.5f},
      {"fade at 1", PerlinNoise::Fade(1), 1},
      {"lerp from 2 to 6 at 0.25", PerlinNoise::Lerp(0.25f, 2, 6), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_NE(noise.Noise(0.0f, 0.3f, 0.7f), 0.0f);  // so the in-range case compares something
}

// The low cell is the truncated, shifted coordinate modulo 256 and the high cell is its neighbour,
// also wrapped. For -0.25 the shifted value is 4095.75: cell 4095 wraps to 255, its neighbour to
// 0, and the fraction is 0.75.
TEST_F(PerlinNoiseTest, SplittingWrapsTheHighCellAndTurnsNegativeBelowTheOffset) {
  struct Case {
    float v;
    bool ok;
    int low, high;
    float fraction, fractionMinusOne;
  };
  // Below -4096 the shifted value is negative and truncation rounds up instead of down, so the
  // fraction turns negative. The cell still wraps properly: -904 + 1024 = 120.
  const Case cases[] = {
      {-0.25f, true, 255, 0, 0.75f, -0.25f},
      {2.5f, true, 2, 3, 0.5f, -0.5f},
      // -5000.25 + 4096 = -904.25, truncated toward zero to -904, the 120th cell of its round.
      {-5000.25f, true, 120, 121, -0.25f, -1.25f},
      {std::numeric_limits<float>::quiet_NaN(), false, 0, 0, 0, 0},
      {3e9f, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PerlinNoise::Split s;
    ASSERT_EQ(PerlinNoise::SplitCoordinate(c.v, s), c.ok) << c.v;
    // A refused coordinate promises nothing about the contents of s, so they are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(s.low, c.low) << c.v;
    EXPECT_EQ(s.high, c.high) << c.v;
    EXPECT_EQ(s.fraction, c.fraction) << c.v;
    EXPECT_EQ(s.fractionMinusOne, c.fractionMinusOne) << c.v;
  }
}

TEST_F(PerlinNoiseTest, UnitLengthScalingKeepsTheDirectionAndLeavesZeroAlone) {
  float x = 3, y = 4;
  // Scales its arguments in place: the length of (3, 4) is 5, giving 0.6 and 0.8.
  PerlinNoise::ToUnitLength2(x, y);
  EXPECT_FLOAT_EQ(x, 0.6f);
  EXPECT_FLOAT_EQ(y, 0.8f);
  float a = 1, b = 2, c = 2;
  PerlinNoise::ToUnitLength3(a, b, c);
  EXPECT_FLOAT_EQ(a, 1.0f / 3);
  EXPECT_FLOAT_EQ(b, 2.0f / 3);
  EXPECT_FLOAT_EQ(c, 2.0f / 3);
  float zx = 0, zy = 0, zz = 0;
  // Dividing by a length of 0 would turn the components into NaN, so the zero vector has to stay
  // as it is.
  PerlinNoise::ToUnitLength3(zx, zy, zz);
  EXPECT_EQ(zx, 0.0f);
  EXPECT_EQ(zy, 0.0f);
  EXPECT_EQ(zz, 0.0f);
}

TEST_F(PerlinNoiseTest, OneAndThreeCoordinateNoiseIsContinuousAndTheTablesAreFull) {
  PerlinNoise noise(6);
  float largest = 0;
  for (int i = 0; i < 400; ++i) {
    float x = -30.0f + i * 0.173f;
    float n1 = noise.Noise(x);
    // The other two coordinates move with i as well, so the samples cross cells along all three
    // axes.
    float n3 = noise.Noise(x, 0.37f * i, -0.11f * i);
    ASSERT_TRUE(std::isfinite(n1) && std::isfinite(n3)) << x;
    // The bound is wider than the 1 used for two coordinates, and the permitted change per step
    // below is 0.006 instead of 0.004.
    ASSERT_LE(std::fabs(n3), 1.5f) << x;
    // Takes in both kinds of noise, so the check after the loop fails only if both are nearly
    // flat.
    largest = std::max({largest, std::fabs(n1), std::fabs(n3)});
    EXPECT_LT(std::fabs(noise.Noise(x + 0.001f) - n1), 0.004f) << x;
    EXPECT_LT(std::fabs(noise.Noise(x + 0.001f, 0.37f * i, -0.11f * i) - n3), 0.006f) << x;
  }
  EXPECT_GT(largest, 0.1f);
  const auto& g3 = noise.gradients3();
  const auto& g1 = noise.gradients1();
  for (int i = 0; i < PerlinNoise::kTableSize; ++i) {
    ASSERT_NEAR(std::sqrt(g3[i][0] * g3[i][0] + g3[i][1] * g3[i][1] + g3[i][2] * g3[i][2]), 1.0f, 1e-6f) << i;
    if (i >= PerlinNoise::kCells) {
      ASSERT_EQ(g3[i], g3[i - PerlinNoise::kCells]) << i;
      // One-coordinate gradients are checked for the repeat only; unit length is required of the
      // three-component ones above.
      ASSERT_EQ(g1[i], g1[i - PerlinNoise::kCells]) << i;
    }
  }
}

}  // namespace perlin_noise_test
