/*
 * Holds a string, a colour and a font size behind plain getters and setters, which store what they
 * are given without a range check.
 */
#pragma once
// A canvas UI text.

#include "engine/core/SwitchableComponent.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

class Text : public SwitchableComponent {
  LANTERN_OBJECT(Text, SwitchableComponent)

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }

 private:
  std::string text_;
  // Dark grey: 50/255 in each colour channel, fully opaque.
  Color color_ = Color(0.196078435f, 0.196078435f, 0.196078435f, 1.0f);
  int font_size_ = 14;
};

}  // namespace engine
