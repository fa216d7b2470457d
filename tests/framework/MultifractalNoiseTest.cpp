/*
 * Compares the three fractal sums with values worked out by hand from single noise samples. Whole
 * coordinates make every sample zero and so isolate the weights, while fractional ones show which
 * samples are taken and how the fractional part of the octave count scales the last. Sharing one
 * PerlinNoise between the test and the object under test lets both read the same tables.
 */
#include "framework/MultifractalNoise.h"
#include "support/EngineTest.h"

#include <cmath>
#include <memory>

namespace multifractal_noise_test {

using framework::MultifractalNoise;
using framework::PerlinNoise;

class MultifractalNoiseTest : public lantern_test::EngineTest {};

TEST_F(MultifractalNoiseTest, IsDeterministicForASeed) {
  MultifractalNoise a(1.27f, 2.04f, 8.36f, std::make_shared<PerlinNoise>(7));
  MultifractalNoise b(1.27f, 2.04f, 8.36f, std::make_shared<PerlinNoise>(7));
  MultifractalNoise other(1.27f, 2.04f, 8.36f, std::make_shared<PerlinNoise>(8));
  int differing = 0;
  // Starts at 0.013 and steps by 0.25, which keeps the first coordinate off the whole numbers.
  for (float t = 0.013f; t < 5; t += 0.25f) {
    EXPECT_EQ(a.HybridMultifractal(t, 15.73f, 0.58f), b.HybridMultifractal(t, 15.73f, 0.58f)) << t;
    EXPECT_EQ(a.RidgedMultifractal(t, 63.94f, 1.0f, 2.0f), b.RidgedMultifractal(t, 63.94f, 1.0f, 2.0f)) << t;
    EXPECT_EQ(a.FractalSum(t, 0.2f), b.FractalSum(t, 0.2f)) << t;
    // Two seeds may agree at some point by chance, so differences are counted and one is enough.
    if (a.HybridMultifractal(t, 15.73f, 0.58f) != other.HybridMultifractal(t, 15.73f, 0.58f)) ++differing;
  }
  EXPECT_GT(differing, 0);
}

TEST_F(MultifractalNoiseTest, EveryOctaveHasTheSameWeight) {
  // At whole coordinates with lacunarity 2 every sample is 0, leaving the sums of the weights:
  // e = 2^-1 = 0.5 for each octave rather than a falling series.
  MultifractalNoise noise(1.0f, 2.0f, 3.5f, std::make_shared<PerlinNoise>(1));
  // Hybrid: 0.5 × 0.5 = 0.25, then the weight × (0.5 × 0.5) twice; the partial octave adds 0.
  EXPECT_FLOAT_EQ(noise.HybridMultifractal(3, 5, 0.5f), 0.25f + 0.0625f + 0.015625f);
  // Ridged (no partial octave) with offset 0.5, gain 2: 0.25 + 0.125 × 0.5 + 0.0625 × 0.5.
  MultifractalNoise ridged(1.0f, 2.0f, 3.0f, std::make_shared<PerlinNoise>(1));
  // Each octave's signal is 0.5² = 0.25 times a weight of twice the previous signal. The second is
  // 0.25 × 0.5 = 0.125 and the third 0.25 × 0.25 = 0.0625; both are then halved by e, the first is
  // not.
  EXPECT_FLOAT_EQ(ridged.RidgedMultifractal(3, 5, 0.5f, 2.0f), 0.25f + 0.0625f + 0.03125f);
  EXPECT_EQ(noise.FractalSum(3, 5), 0.0f);
}

TEST_F(MultifractalNoiseTest, TheFractionalOctaveWeighsOneMoreSampleWithoutOffset) {
  auto perlin = std::make_shared<PerlinNoise>(5);
  const float x = 0.37f, y = 1.61f, e = std::pow(2.0f, -1.0f);
  // 1.5 octaves mean one full sample at (x, y) and one at doubled coordinates weighted by the
  // remaining 0.5. The offset of 0.3 enters the hybrid sum with the full sample only.
  MultifractalNoise fbm(1.0f, 2.0f, 1.5f, perlin);
  EXPECT_FLOAT_EQ(fbm.FractalSum(x, y), perlin->Noise(x, y) * e + 0.5f * perlin->Noise(2 * x, 2 * y) * e);
  EXPECT_FLOAT_EQ(fbm.HybridMultifractal(x, y, 0.3f),
                  (perlin->Noise(x, y) + 0.3f) * e + 0.5f * perlin->Noise(2 * x, 2 * y) * e);
  EXPECT_EQ(&fbm.noise(), perlin.get());
}

TEST_F(MultifractalNoiseTest, FewerThanOneOctaveStillSamplesSafely) {
  auto perlin = std::make_shared<PerlinNoise>(6);
  const float x = 0.37f, y = 1.61f, e = std::pow(2.0f, -1.0f);
  // With 0.5 octaves the hybrid sum still takes its first sample in full and adds the partial one
  // at doubled coordinates. FractalSum has no such first step, so its partial sample stays at (x,
  // y).
  MultifractalNoise thin(1.0f, 2.0f, 0.5f, perlin);
  EXPECT_FLOAT_EQ(thin.HybridMultifractal(x, y, 0.3f),
                  (perlin->Noise(x, y) + 0.3f) * e + 0.5f * perlin->Noise(2 * x, 2 * y) * e);
  EXPECT_FLOAT_EQ(thin.FractalSum(x, y), 0.5f * perlin->Noise(x, y) * e);
  // A negative octave count only has to give a finite number; no particular value is promised.
  EXPECT_TRUE(std::isfinite(MultifractalNoise(1.0f, 2.0f, -2.0f, perlin).HybridMultifractal(x, y, 0.3f)));
}

TEST_F(MultifractalNoiseTest, WithoutANoiseItMakesItsOwn) {
  MultifractalNoise own(1.27f, 2.04f, 8.36f);
  MultifractalNoise given(1.27f, 2.04f, 8.36f, nullptr);
  EXPECT_TRUE(std::isfinite(own.HybridMultifractal(0.3f, 15.73f, 0.58f)));
  EXPECT_TRUE(std::isfinite(given.HybridMultifractal(0.3f, 15.73f, 0.58f)));
  // Both objects are alive here, so different addresses prove that the default noise is not
  // shared.
  EXPECT_NE(&own.noise(), &given.noise());
}

}  // namespace multifractal_noise_test
