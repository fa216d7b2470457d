/*
 * Builds the lattice tables of a gradient noise from a seed and evaluates the noise at one, two or
 * three coordinates. Construction fills and shuffles the tables once through Build; the
 * evaluations are const and only read them. Each evaluation cuts its coordinates into lattice
 * cells, runs the cells of the surrounding corners through the permutation to pick gradients, and
 * blends the corners' contributions with eased weights.
 */
#include "framework/PerlinNoise.h"

#include <chrono>
#include <cmath>
#include <random>

namespace framework {
namespace {

// The 4096 offset keeps coordinates above -4096 positive, so truncation acts as floor.
constexpr float kOffset = 4096.0f;
constexpr int kMask = PerlinNoise::kCells - 1;
// 2^31: truncating a float to a 32-bit integer is defined only below it (and from -2^31 on).
constexpr float kIntegerLimit = 2147483648.0f;

// A component in [-1, 1) in steps of 1/256.
float DrawComponent(std::mt19937& random) { return static_cast<float>(static_cast<int>(random() % 512) - 256) / 256.0f; }

// Draws again when every component came out 0, which has no length to divide by.
template <std::size_t N>
void DrawUnitGradient(std::mt19937& random, std::array<float, N>& g) {
  // Components are multiples of 1/256, so the squares add up to exactly 0 only when each component
  // is 0.
  float sum = 0;
  while (sum == 0) {
    sum = 0;
    for (float& c : g) {
      c = DrawComponent(random);
      sum += c * c;
    }
  }
  if constexpr (N == 2)
    PerlinNoise::ToUnitLength2(g[0], g[1]);
  else
    PerlinNoise::ToUnitLength3(g[0], g[1], g[2]);
}

}  // namespace

// The clock count mixed with the random device's value is cut to its low 32 bits.
PerlinNoise::PerlinNoise()
    : PerlinNoise(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                             std::random_device{}())) {}

PerlinNoise::PerlinNoise(std::uint32_t seed) { Build(seed); }

void PerlinNoise::Build(std::uint32_t seed) {
  // One generator feeds all tables in a fixed order, so adding, removing or moving a draw changes
  // the noise a given seed yields.
  std::mt19937 random(seed);
  for (int i = 0; i < kCells; ++i) {
    permutation_[i] = i;
    gradient1_[i] = DrawComponent(random);
    DrawUnitGradient(random, gradient2_[i]);
    DrawUnitGradient(random, gradient3_[i]);
  }
  // Swapping keeps the entries a permutation of 0..255, so an entry plus a cell index is at most
  // 510, inside the 514 entries.
  for (int i = kCells - 1; i > 0; --i) std::swap(permutation_[i], permutation_[random() % kCells]);
  // The last two rounds read entries 256 and 257, which the first two have written, so the loop
  // must run upward.
  for (int i = 0; i < kCells + 2; ++i) {
    permutation_[kCells + i] = permutation_[i];
    gradient1_[kCells + i] = gradient1_[i];
    gradient2_[kCells + i] = gradient2_[i];
    gradient3_[kCells + i] = gradient3_[i];
  }
}

bool PerlinNoise::SplitCoordinate(float v, Split& split) {
  const float t = v + kOffset;
  // Also false for NaN, which fails every comparison.
  if (!(t >= -kIntegerLimit && t < kIntegerLimit)) return false;
  // For v = -0.25, t is 4095.75 and i is 4095: low is 4095 & 255 = 255, high wraps to 0 and the
  // fraction is 0.75. The largest float below 2^31 is 2147483520, so i + 1 cannot overflow.
  const int i = static_cast<int>(t);
  split.low = i & kMask;
  split.high = (i + 1) & kMask;
  split.fraction = t - static_cast<float>(i);
  split.fractionMinusOne = split.fraction - 1.0f;
  return true;
}

void PerlinNoise::ToUnitLength2(float& x, float& y) {
  const float s = std::sqrt(x * x + y * y);
  if (s == 0) return;
  x = x / s;
  y = y / s;
}

void PerlinNoise::ToUnitLength3(float& x, float& y, float& z) {
  const float s = std::sqrt(x * x + y * y + z * z);
  if (s == 0) return;
  x = x / s;
  y = y / s;
  z = z / s;
}

float PerlinNoise::Noise(float x) const {
  Split sx;
  if (!SplitCoordinate(x, sx)) return 0.0f;
  // Each end contributes its gradient times the signed distance from it. At x = 2.25 the cells are
  // 2 and 3, the distances 0.25 and -0.75, and the far end weighs Fade(0.25) = 0.15625.
  const float u = sx.fraction * gradient1_[permutation_[sx.low]];
  const float w = sx.fractionMinusOne * gradient1_[permutation_[sx.high]];
  return Lerp(Fade(sx.fraction), u, w);
}

float PerlinNoise::Noise(float x, float y) const {
  Split sx, sy;
  if (!SplitCoordinate(x, sx) || !SplitCoordinate(y, sy)) return 0.0f;

  // The x cell is looked up first and the y cell added to the result, so a gradient depends on
  // both. In g10 the digits mean high x cell, low y cell.
  const int i = permutation_[sx.low];
  const int j = permutation_[sx.high];
  const auto& g00 = gradient2_[permutation_[i + sy.low]];
  const auto& g10 = gradient2_[permutation_[j + sy.low]];
  const auto& g01 = gradient2_[permutation_[i + sy.high]];
  const auto& g11 = gradient2_[permutation_[j + sy.high]];

  const float fx = Fade(sx.fraction);
  const float a = Lerp(fx, GradientDot2(sx.fraction, sy.fraction, g00[0], g00[1]),
                       GradientDot2(sx.fractionMinusOne, sy.fraction, g10[0], g10[1]));
  const float b = Lerp(fx, GradientDot2(sx.fraction, sy.fractionMinusOne, g01[0], g01[1]),
                       GradientDot2(sx.fractionMinusOne, sy.fractionMinusOne, g11[0], g11[1]));
  return Lerp(Fade(sy.fraction), a, b);
}

float PerlinNoise::Noise(float x, float y, float z) const {
  Split sx, sy, sz;
  if (!SplitCoordinate(x, sx) || !SplitCoordinate(y, sy) || !SplitCoordinate(z, sz)) return 0.0f;

  const int i = permutation_[sx.low];
  const int j = permutation_[sx.high];
  // Both z layers share these four rows; each layer adds its own z cell when it picks a gradient.
  const int b00 = permutation_[i + sy.low];
  const int b10 = permutation_[j + sy.low];
  const int b01 = permutation_[i + sy.high];
  const int b11 = permutation_[j + sy.high];
  const float fx = Fade(sx.fraction);
  const float fy = Fade(sy.fraction);

  // One layer of the cube: the four corners at cell z, with rz the fraction measured from it.
  auto layer = [&](int bz, float rz) {
    auto dot = [&](int row, float rx, float ry) {
      const auto& g = gradient3_[row + bz];
      return GradientDot3(rx, ry, rz, g[0], g[1], g[2]);
    };
    const float a = Lerp(fx, dot(b00, sx.fraction, sy.fraction), dot(b10, sx.fractionMinusOne, sy.fraction));
    const float b =
        Lerp(fx, dot(b01, sx.fraction, sy.fractionMinusOne), dot(b11, sx.fractionMinusOne, sy.fractionMinusOne));
    return Lerp(fy, a, b);
  };
  const float near = layer(sz.low, sz.fraction);
  const float far = layer(sz.high, sz.fractionMinusOne);
  return Lerp(Fade(sz.fraction), near, far);
}

}  // namespace framework
