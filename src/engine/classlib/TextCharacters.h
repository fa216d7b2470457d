#pragma once
// Texts are UTF-8, but what a player counts, types and deletes is characters: a digit text such as
// "１" or a Russian word takes several bytes a character. These count and cut by characters (code
// points), so nothing shows or keeps half of one.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// True for the byte that begins a character, false for a continuation byte (10xxxxxx).
constexpr bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

constexpr std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text) count += StartsCharacter(byte) ? 1 : 0;
  return count;
}

// The first `n` characters (the whole text when it has no more).
constexpr std::string_view FirstCharacters(std::string_view text, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (StartsCharacter(text[i]) && seen++ == n) return text.substr(0, i);
  return text;
}

// Removes the last character with all of its bytes; an empty text stays empty.
inline void RemoveLastCharacter(std::string& text) {
  std::size_t cut = text.size();
  while (cut > 0 && !StartsCharacter(text[--cut])) {
  }
  text.erase(cut);
}

}  // namespace engine
