#pragma once
// How an immediate-mode GUI control looks: alignment, font size, text colour, wrapping and, for
// the layout, a fixed size. A copy is a new style (the platform's new GUIStyle(other)).

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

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

  static GUIStyle none() { return GUIStyle(); }

 private:
  std::string name_;
  GUIStyleState normal_, hover_, active_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  int font_size_ = 0;
  bool word_wrap_ = false;
  float fixed_width_ = 0;
  float fixed_height_ = 0;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::TextAnchor, {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                        {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                        {"LowerRight", 8}});
