#pragma once
// Gradient noise of one, two and three coordinates after Ken Perlin's reference implementation
// (256 lattice cells, repeated): smooth, roughly within [-1, 1] and zero at integer points. Its
// tables are shuffled at construction, so each noise differs from the next unless it is given a seed.

#include <array>
#include <cstdint>

namespace framework {

class PerlinNoise {
 public:
  static constexpr int kCells = 256;
  // Each table holds the cells, then the first cells + 2 again, so that lookups never wrap.
  static constexpr int kTableSize = kCells + kCells + 2;

  // One coordinate cut into its lattice cell and where it lies inside it.
  struct Split {
    int low = 0;   // cell index, 0..255
    int high = 0;  // the next cell, wrapping from 255 to 0
    float fraction = 0;
    float fractionMinusOne = 0;
  };

  // Seeded from the clock: every run moves differently.
  PerlinNoise();
  // Seeded: the same seed gives the same tables, for replays and tests.
  explicit PerlinNoise(std::uint32_t seed);

  // Continuous in each coordinate, except where a coordinate lies below -4096 (see
  // SplitCoordinate). A non-finite coordinate, or one whose shifted value leaves the range of a
  // 32-bit integer, gives 0.
  float Noise(float x) const;
  float Noise(float x, float y) const;
  float Noise(float x, float y, float z) const;

  const std::array<int, kTableSize>& permutation() const { return permutation_; }
  const std::array<std::array<float, 3>, kTableSize>& gradients3() const { return gradient3_; }
  const std::array<std::array<float, 2>, kTableSize>& gradients2() const { return gradient2_; }
  const std::array<float, kTableSize>& gradients1() const { return gradient1_; }

  // The numeric steps the evaluations share.
  static float Fade(float t) { return t * t * (3.0f - 2.0f * t); }
  static float Lerp(float t, float a, float b) { return a + t * (b - a); }
  // The coordinate is shifted by 4096 and truncated toward zero, so below -4096 the fraction turns
  // negative; the cell indices stay in 0..255 all the same. False (and nothing split) for a
  // coordinate that is not finite or whose shifted value does not fit a 32-bit integer.
  static bool SplitCoordinate(float v, Split& split);
  static float GradientDot2(float fx, float fy, float gx, float gy) { return fx * gx + fy * gy; }
  static float GradientDot3(float fx, float fy, float fz, float gx, float gy, float gz) {
    return fx * gx + fy * gy + fz * gz;
  }
  // A zero vector stays zero: it has no direction to keep.
  static void ToUnitLength2(float& x, float& y);
  static void ToUnitLength3(float& x, float& y, float& z);

 private:
  void Build(std::uint32_t seed);

  std::array<int, kTableSize> permutation_{};
  std::array<std::array<float, 3>, kTableSize> gradient3_{};
  std::array<std::array<float, 2>, kTableSize> gradient2_{};
  std::array<float, kTableSize> gradient1_{};
};

}  // namespace framework
