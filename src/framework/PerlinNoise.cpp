#include "framework/PerlinNoise.h"

#include <chrono>
#include <cmath>
#include <random>

namespace framework {
namespace {

// The 4096 offset keeps coordinates above -4096 positive, so truncation acts as floor.
constexpr float kOffset = 4096.0f;
constexpr int kMask = PerlinNoise::kCells - 1;
// From 2^24 on every float is a whole number, where the noise is 0 anyway; stopping there also
// keeps the truncation to int defined for huge and non-finite inputs.
constexpr float kWholeNumbersOnly = 16777216.0f;

float Curve(float t) { return t * t * (3.0f - 2.0f * t); }
float Lerp(float t, float a, float b) { return a + t * (b - a); }

// A component in [-1, 1) in steps of 1/256.
float DrawComponent(std::mt19937& random) { return static_cast<float>(static_cast<int>(random() % 512) - 256) / 256.0f; }

// Draws again when every component came out 0, which has no length to divide by.
template <std::size_t N>
void DrawUnitGradient(std::mt19937& random, std::array<float, N>& g) {
  float length = 0;
  while (length == 0) {
    float sum = 0;
    for (float& c : g) {
      c = DrawComponent(random);
      sum += c * c;
    }
    length = std::sqrt(sum);
  }
  for (float& c : g) c = c / length;
}

}  // namespace

PerlinNoise::PerlinNoise()
    : PerlinNoise(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                             std::random_device{}())) {}

PerlinNoise::PerlinNoise(std::uint32_t seed) { Build(seed); }

void PerlinNoise::Build(std::uint32_t seed) {
  std::mt19937 random(seed);
  for (int i = 0; i < kCells; ++i) {
    permutation_[i] = i;
    gradient1_[i] = DrawComponent(random);
    DrawUnitGradient(random, gradient2_[i]);
    DrawUnitGradient(random, gradient3_[i]);
  }
  for (int i = kCells - 1; i > 0; --i) std::swap(permutation_[i], permutation_[random() % kCells]);
  for (int i = 0; i < kCells + 2; ++i) {
    permutation_[kCells + i] = permutation_[i];
    gradient1_[kCells + i] = gradient1_[i];
    gradient2_[kCells + i] = gradient2_[i];
    gradient3_[kCells + i] = gradient3_[i];
  }
}

float PerlinNoise::Noise(float x, float y) const {
  float tx = x + kOffset;
  float ty = y + kOffset;
  if (!(std::fabs(tx) < kWholeNumbersOnly) || !(std::fabs(ty) < kWholeNumbersOnly)) return 0.0f;

  int ix = static_cast<int>(tx);
  int bx0 = ix & kMask;
  int bx1 = (bx0 + 1) & kMask;
  float rx0 = tx - static_cast<float>(ix);
  float rx1 = rx0 - 1.0f;

  int iy = static_cast<int>(ty);
  int by0 = iy & kMask;
  int by1 = (by0 + 1) & kMask;
  float ry0 = ty - static_cast<float>(iy);
  float ry1 = ry0 - 1.0f;

  int i = permutation_[bx0];
  int j = permutation_[bx1];
  const auto& g00 = gradient2_[permutation_[i + by0]];
  const auto& g10 = gradient2_[permutation_[j + by0]];
  const auto& g01 = gradient2_[permutation_[i + by1]];
  const auto& g11 = gradient2_[permutation_[j + by1]];

  float sx = Curve(rx0);
  float sy = Curve(ry0);
  float a = Lerp(sx, rx0 * g00[0] + ry0 * g00[1], rx1 * g10[0] + ry0 * g10[1]);
  float b = Lerp(sx, rx0 * g01[0] + ry1 * g01[1], rx1 * g11[0] + ry1 * g11[1]);
  return Lerp(sy, a, b);
}

}  // namespace framework
