#pragma once
// Letter case of texts as the platform's invariant culture treats ASCII: keys, enumerator names
// and kind texts that callers may write in any case.

#include <string>
#include <string_view>

namespace engine {

inline char ToLowerInvariant(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerInvariant(c);
  return out;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ToLowerInvariant(a[i]) != ToLowerInvariant(b[i])) return false;
  return true;
}

}  // namespace engine
