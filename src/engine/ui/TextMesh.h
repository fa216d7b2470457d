#pragma once
// A text placed in the world. It draws through the MeshRenderer on its object (made when the text
// mesh wakes on an object without a renderer), whose material colour is what fades and tints the
// text; the font's material is the one such a renderer is usually given. The anchor is the point of
// the text that sits at the object's position.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Color.h"
#include "engine/ui/Font.h"

#include <string>

namespace engine {

class TextMesh : public Component {
  LANTERN_OBJECT(TextMesh, Component)

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  Font* font() const { return font_.get(); }
  void SetFont(Font* font) { font_ = font; }
  // 0: the font's own size.
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  float characterSize() const { return character_size_; }
  void SetCharacterSize(float size) { character_size_ = size; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }

 protected:
  void LifecycleAwake() override;

 private:
  std::string text_;
  Color color_ = Color::white();
  Ref<Font> font_;
  int font_size_ = 0;
  float character_size_ = 1.0f;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
};

}  // namespace engine
