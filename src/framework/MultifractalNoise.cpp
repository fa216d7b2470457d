/*
 * Sums octaves of Perlin noise at one point in three ways, multiplying the coordinates by the
 * lacunarity from one octave to the next. The constructor fixes the octave count and the weight
 * table, which the const sampling methods then only read. The hybrid and plain sums end with a
 * partial octave at the index where their loop stopped; the ridged sum uses whole octaves only.
 */
#include "framework/MultifractalNoise.h"

#include <algorithm>
#include <cmath>

namespace framework {

MultifractalNoise::MultifractalNoise(float H, float lacunarity, float octaves)
    : MultifractalNoise(H, lacunarity, octaves, nullptr) {}

// The table is filled in the body because exponents_ is declared before octave_count_, so an
// initialiser would read the count too early. Octaves 2.5 gives a count of 2 and three entries,
// the last for the half octave.
MultifractalNoise::MultifractalNoise(float H, float lacunarity, float octaves, std::shared_ptr<PerlinNoise> noise)
    : octave_count_(static_cast<int>(octaves)), octaves_(octaves), lacunarity_(lacunarity) {
  // The partial octave of a count below 2 reads entry 1; with fewer than one whole octave that
  // entry would not exist, so the table never has fewer than two (equal) entries.
  exponents_.assign(static_cast<std::size_t>(std::max(octave_count_ + 1, 2)), std::pow(lacunarity, -H));
  noise_ = noise ? std::move(noise) : std::make_shared<PerlinNoise>();
}

float MultifractalNoise::HybridMultifractal(float x, float y, float offset) const {
  float result = (noise_->Noise(x, y) + offset) * exponents_[0];
  float weight = result;
  x *= lacunarity_;
  y *= lacunarity_;
  int i = 1;
  for (; i < octave_count_; ++i) {
    // Capped from above only: a negative weight stays and flips the sign of what follows.
    weight = std::min(weight, 1.0f);
    float signal = (noise_->Noise(x, y) + offset) * exponents_[i];
    weight *= signal;
    result += weight;
    x *= lacunarity_;
    y *= lacunarity_;
  }
  // The partial octave carries no offset.
  result += (octaves_ - static_cast<float>(octave_count_)) * noise_->Noise(x, y) * exponents_[i];
  return result;
}

float MultifractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
  float ridge = offset - std::fabs(noise_->Noise(x, y));
  float signal = ridge * ridge;
  float result = signal;
  for (int i = 1; i < octave_count_; ++i) {
    // The previous octave's signal damps this one: offset 1 and noise 0.5 give signal 0.25, so
    // gain 2 gives weight 0.5.
    float weight = std::clamp(signal * gain, 0.0f, 1.0f);
    x *= lacunarity_;
    y *= lacunarity_;
    ridge = offset - std::fabs(noise_->Noise(x, y));
    signal = ridge * ridge * weight;
    result += signal * exponents_[i];
  }
  return result;
}

float MultifractalNoise::FractalSum(float x, float y) const {
  float value = 0;
  // Declared outside the loop for the partial octave; with octaves 0.5 the loop is skipped and
  // half of octave 0 remains.
  int i = 0;
  for (; i < octave_count_; ++i) {
    value += noise_->Noise(x, y) * exponents_[i];
    x *= lacunarity_;
    y *= lacunarity_;
  }
  value += (octaves_ - static_cast<float>(octave_count_)) * noise_->Noise(x, y) * exponents_[i];
  return value;
}

}  // namespace framework
