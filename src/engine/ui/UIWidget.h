#pragma once
// The UI toolkit's base widget: a colour (its alpha is the widget's alpha) and a size in the
// toolkit's pixels. Labels and sprites build on it.

#include "engine/core/SwitchableComponent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class UIWidget : public SwitchableComponent {
  LANTERN_OBJECT(UIWidget, SwitchableComponent)

  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  int width() const { return width_; }
  void SetWidth(int w) { width_ = w < 2 ? 2 : w; }
  int height() const { return height_; }
  void SetHeight(int h) { height_ = h < 2 ? 2 : h; }
  Vector2 localSize() const { return Vector2(static_cast<float>(width_), static_cast<float>(height_)); }

 private:
  Color color_ = Color::white();
  int width_ = 100;
  int height_ = 100;
};

}  // namespace engine
