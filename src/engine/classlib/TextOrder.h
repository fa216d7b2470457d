#pragma once
// The order of texts under the build's culture (the invariant one) without regard to letter case:
// weapons, waypoints and records are listed by name this way, so "apple" comes before "Banana".
// Texts are read as UTF-8 and compared code point by code point after folding each letter to its
// small form (the Latin, Greek and Cyrillic alphabets); beyond letter case they compare by code
// point, and a byte that is not part of a UTF-8 sequence stands for itself. Names that differ only
// in case compare equal, so a stable sort keeps them in the order it found them.

#include <string_view>

namespace engine {

class TextOrder {
 public:
  // Negative when a comes first, 0 when the two are equal but for case, positive when b comes first.
  static int CompareIgnoringCase(std::string_view a, std::string_view b);
  // The small form of one code point; others come back unchanged.
  static char32_t FoldCase(char32_t c);

  // For std::stable_sort and ordered containers.
  struct IgnoringCaseLess {
    bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoringCase(a, b) < 0; }
  };
};

}  // namespace engine
