#pragma once
// Fractal sums of octaves of Perlin noise after F. K. Musgrave: the hybrid multifractal that the
// framework's shakes and wobbles sample, the ridged multifractal and plain fractional Brownian
// motion. A fractional octave count weights one extra partial octave.

#include "framework/PerlinNoise.h"

#include <memory>
#include <vector>

namespace framework {

class MultifractalNoise {
 public:
  // Makes a noise of its own.
  MultifractalNoise(float H, float lacunarity, float octaves);
  // Samples the given noise, or one of its own when given none.
  MultifractalNoise(float H, float lacunarity, float octaves, std::shared_ptr<PerlinNoise> noise);

  float HybridMultifractal(float x, float y, float offset) const;
  float RidgedMultifractal(float x, float y, float offset, float gain) const;
  float FractalSum(float x, float y) const;

  const PerlinNoise& noise() const { return *noise_; }

 private:
  std::shared_ptr<PerlinNoise> noise_;
  // Every entry holds lacunarity^-H: one weight for all octaves, not a falling series.
  std::vector<float> exponents_;
  int octave_count_;  // the octaves truncated towards zero
  float octaves_;
  float lacunarity_;
};

}  // namespace framework
