/*
 * Makes identifiers from one static 64-bit state: NewGuid draws two words, spreads them low byte
 * first over the sixteen bytes and stamps the fixed bits, and ToString prints the bytes in array
 * order.
 */
#include "engine/classlib/Guid.h"

#include "engine/core/Statics.h"

namespace engine {

LANTERN_STATIC_RESET(Guid) { Guid::ResetGenerator(); }

// splitmix64: one multiply-xorshift chain per word, every seed gives a full-period sequence.
std::uint64_t Guid::NextWord() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Guid Guid::NewGuid() {
  Guid g;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t word = NextWord();
    for (int i = 0; i < 8; ++i) g.bytes_[static_cast<size_t>(half * 8 + i)] = static_cast<std::uint8_t>(word >> (8 * i));
  }
  // Only the high four bits are replaced: 0xAB becomes 0x4B.
  g.bytes_[6] = static_cast<std::uint8_t>((g.bytes_[6] & 0x0F) | 0x40);  // version 4: random
  g.bytes_[8] = static_cast<std::uint8_t>((g.bytes_[8] & 0x3F) | 0x80);  // variant 10xx
  return g;
}

std::string Guid::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes_.size(); ++i) {
    // A hyphen goes before bytes 4, 6, 8 and 10, so 32 digits and 4 hyphens fill the 36 reserved.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes_[i] >> 4]);
    text.push_back(kDigits[bytes_[i] & 0x0F]);
  }
  return text;
}

}  // namespace engine
