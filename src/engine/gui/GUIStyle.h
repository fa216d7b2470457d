#pragma once
// How an immediate-mode GUI control looks: alignment, font and its size, text colour, wrapping
// and, for the layout, a fixed size. A copy is a new style (the platform's new GUIStyle(other)).
//
// Headless, text is measured by one metric instead of by glyphs: every character (code point) is
// kCharacterWidth × the size wide and every line kLineHeight × the size high, with no padding. The
// size is the style's fontSize, else its font's, else kDefaultFontSize (the default skin's). So
// "100" at size 28 measures 42 × 35.

#include "engine/core/Ref.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/TextAnchor.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"

#include <string>

namespace engine {

class GUIStyleState {
 public:
  Texture2D* background() const { return background_.get(); }
  void SetBackground(Texture2D* t) { background_ = t; }
  Color textColor() const { return text_color_; }
  void SetTextColor(const Color& c) { text_color_ = c; }

 private:
  Ref<Texture2D> background_;
  Color text_color_ = Color::black();
};

class GUIStyle {
 public:
  GUIStyle() = default;
  explicit GUIStyle(std::string name) : name_(std::move(name)) {}

  static constexpr float kCharacterWidth = 0.5f;
  static constexpr float kLineHeight = 1.25f;
  static constexpr int kDefaultFontSize = 16;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  GUIStyleState& normal() { return normal_; }
  const GUIStyleState& normal() const { return normal_; }
  GUIStyleState& hover() { return hover_; }
  const GUIStyleState& hover() const { return hover_; }
  GUIStyleState& active() { return active_; }
  const GUIStyleState& active() const { return active_; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  // Null: the skin's.
  Font* font() const { return font_.get(); }
  void SetFont(Font* font) { font_ = font; }
  // 0: the font's own size.
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }
  bool wordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { word_wrap_ = v; }
  // 0: no fixed size; the layout decides.
  float fixedWidth() const { return fixed_width_; }
  void SetFixedWidth(float v) { fixed_width_ = v; }
  float fixedHeight() const { return fixed_height_; }
  void SetFixedHeight(float v) { fixed_height_ = v; }

  // The size the content's text takes, lines kept as they are (see the metric above).
  Vector2 CalcSize(const GUIContent& content) const;
  // The height the text takes in that width: with word wrap, each line runs on to as many lines as
  // its width needs; without, one per line.
  float CalcHeight(const GUIContent& content, float width) const;

  static GUIStyle none() { return GUIStyle(); }

 private:
  std::string name_;
  GUIStyleState normal_, hover_, active_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  Ref<Font> font_;
  int font_size_ = 0;
  bool word_wrap_ = false;
  float fixed_width_ = 0;
  float fixed_height_ = 0;
};

}  // namespace engine
