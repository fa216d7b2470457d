#pragma once
// Base64 with the standard alphabet and '=' padding, as the platform's converter reads and writes
// it: saved binary blobs travel as text in the preferences store.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);

  // Spaces, tabs, CR and LF anywhere in the text are skipped. What is left must be whole groups
  // of four characters, with at most two '=' and only at the very end; anything else throws
  // FormatException. The unused low bits of the last group are not checked, as the platform's
  // decoder does not check them.
  static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace engine
