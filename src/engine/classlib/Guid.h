#pragma once
// A 128-bit identifier, as the platform's Guid: tweens name their registry entries with new ones.
// Its text is 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
// New identifiers come from a generator of their own, put back to its seed with the other
// statics: making one never moves the game's Random sequence, and every run makes the same ones.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Guid {
 public:
  static constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ull;

  // All zero.
  constexpr Guid() = default;
  // A random identifier with the version (4) and variant bits of a random Guid.
  static Guid NewGuid();
  static void ResetGenerator() { state_ = kSeed; }

  std::string ToString() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  friend bool operator==(const Guid&, const Guid&) = default;

 private:
  static std::uint64_t NextWord();

  std::array<std::uint8_t, 16> bytes_{};
  static inline std::uint64_t state_ = kSeed;
};

}  // namespace engine
