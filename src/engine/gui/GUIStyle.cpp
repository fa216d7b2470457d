/*
 * Measures text from character and line counts alone: LineLengths splits the text, FontSizeOf
 * picks the size, and both Calc methods scale the counts by it.
 */
#include "engine/gui/GUIStyle.h"

#include "engine/classlib/TextCharacters.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The number of characters of each line of a text.
std::vector<int> LineLengths(std::string_view text) {
  // Starting with one line means empty text still measures one line high, and max_element in
  // CalcSize never gets an empty range.
  std::vector<int> lines(1, 0);
  for (char c : text) {
    if (c == '\n')
      lines.push_back(0);
    else if (StartsCharacter(c))
      ++lines.back();
  }
  return lines;
}

int FontSizeOf(const GUIStyle& style) {
  if (style.fontSize() > 0) return style.fontSize();
  if (const Font* font = style.font(); font != nullptr && font->fontSize() > 0) return font->fontSize();
  return GUIStyle::kDefaultFontSize;
}

}  // namespace

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
  float size = static_cast<float>(FontSizeOf(*this));
  std::vector<int> lines = LineLengths(content.text);
  int longest = *std::max_element(lines.begin(), lines.end());
  return Vector2(static_cast<float>(longest) * kCharacterWidth * size,
                 static_cast<float>(lines.size()) * kLineHeight * size);
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
  float size = static_cast<float>(FontSizeOf(*this));
  float rows = 0;
  for (int length : LineLengths(content.text)) {
    float line_width = static_cast<float>(length) * kCharacterWidth * size;
    // At size 16, ten characters are 80 wide, so a width of 50 needs 2 rows. An empty line still
    // takes one row, and a width of 0 turns wrapping off instead of dividing by it.
    rows += word_wrap_ && width > 0 ? std::max(1.0f, std::ceil(line_width / width)) : 1.0f;
  }
  return rows * kLineHeight * size;
}

}  // namespace engine
