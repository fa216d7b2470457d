#pragma once
// Two-dimensional gradient noise after Ken Perlin's reference implementation (256 lattice cells,
// repeated): smooth, roughly within [-1, 1] and zero at integer points. Its tables are shuffled at
// construction, so each noise differs from the next unless it is given a seed.

#include <array>
#include <cstdint>

namespace framework {

class PerlinNoise {
 public:
  static constexpr int kCells = 256;
  // Each table holds the cells, then the first cells + 2 again, so that lookups never wrap.
  static constexpr int kTableSize = kCells + kCells + 2;

  // Seeded from the clock: every run moves differently.
  PerlinNoise();
  // Seeded: the same seed gives the same tables, for replays and tests.
  explicit PerlinNoise(std::uint32_t seed);

  // Continuous in x and y. Non-finite inputs, and inputs so large that floats hold no fraction,
  // give 0.
  float Noise(float x, float y) const;

  const std::array<int, kTableSize>& permutation() const { return permutation_; }
  const std::array<std::array<float, 2>, kTableSize>& gradients2() const { return gradient2_; }

 private:
  void Build(std::uint32_t seed);

  std::array<int, kTableSize> permutation_{};
  // Only the permutation and the two-dimensional gradients are sampled; the others come along
  // with them because they draw from the same generator in the same order.
  std::array<std::array<float, 3>, kTableSize> gradient3_{};
  std::array<std::array<float, 2>, kTableSize> gradient2_{};
  std::array<float, kTableSize> gradient1_{};
};

}  // namespace framework
