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
  const float points[][2] = {{0, 0}, {1, 2}, {-3, 7}, {255, 256}, {-4000, 100}, {1000, -1}, {511, 513}};
  for (auto& p : points) EXPECT_EQ(noise.Noise(p[0], p[1]), 0.0f) << p[0] << ", " << p[1];
}

TEST_F(PerlinNoiseTest, IsContinuousAndStaysWithinOne) {
  PerlinNoise noise(2);
  float largest = 0;
  for (int i = 0; i < 300; ++i)
    for (int j = 0; j < 40; ++j) {
      float x = -20.0f + i * 0.137f;
      float y = -3.0f + j * 0.291f;
      float n = noise.Noise(x, y);
      ASSERT_TRUE(std::isfinite(n));
      ASSERT_LE(std::fabs(n), 1.0f) << x << ", " << y;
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
  for (float bad : {nan, inf, -inf, 1e30f, -1e30f}) {
    EXPECT_EQ(noise.Noise(bad, 0.5f), 0.0f) << bad;
    EXPECT_EQ(noise.Noise(0.5f, bad), 0.0f) << bad;
  }
}

TEST_F(PerlinNoiseTest, TablesHoldUnitGradientsAndAShuffledPermutationRepeatedAtTheEnd) {
  PerlinNoise noise(4);
  const auto& p = noise.permutation();
  const auto& g = noise.gradients2();
  std::vector<int> cells(p.begin(), p.begin() + PerlinNoise::kCells);
  std::sort(cells.begin(), cells.end());
  for (int i = 0; i < PerlinNoise::kCells; ++i) ASSERT_EQ(cells[i], i);
  EXPECT_FALSE(std::is_sorted(p.begin(), p.begin() + PerlinNoise::kCells));
  for (int i = 0; i < PerlinNoise::kTableSize; ++i) {
    ASSERT_NEAR(std::hypot(g[i][0], g[i][1]), 1.0f, 1e-6f) << i;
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
  PerlinNoise clock1, clock2;
  EXPECT_NE(clock1.permutation(), clock2.permutation());
  EXPECT_EQ(clock1.Noise(0.4f, 0.6f), clock1.Noise(0.4f, 0.6f));
}

}  // namespace perlin_noise_test
