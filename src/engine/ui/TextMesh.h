#pragma once
// A text placed in the world.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

class TextMesh : public Component {
  LANTERN_OBJECT(TextMesh, Component)

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  float characterSize() const { return character_size_; }
  void SetCharacterSize(float size) { character_size_ = size; }

 private:
  std::string text_;
  Color color_ = Color::white();
  int font_size_ = 0;
  float character_size_ = 1.0f;
};

}  // namespace engine
