#pragma once
// Booleans in the preferences store, kept as the integer 1 (set) or 0 (cleared): the puzzles,
// sequences and dialogue keep their saved flags through these two calls.

#include <string_view>

namespace progress {

class SaveFlags {
 public:
  // True only for a stored 1: a missing key, 0, 2 or -1 all read as not set.
  static bool GetBool(std::string_view key);
  // Leaves the key present even for false. Does not flush the store to disk.
  static void SetBool(std::string_view key, bool value);
};

}  // namespace progress
