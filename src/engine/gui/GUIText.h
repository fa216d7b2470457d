#pragma once
// A legacy screen text: placed in viewport coordinates by its transform and moved by a pixel
// offset. Its material (made on first read, one per text) carries the colour it is drawn with.

#include "engine/core/SwitchableComponent.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

class GUIText : public SwitchableComponent {
  LANTERN_OBJECT(GUIText, SwitchableComponent)

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Material* material();
  void SetMaterial(Material* m) { material_ = m; }
  Vector2 pixelOffset() const { return pixel_offset_; }
  void SetPixelOffset(const Vector2& v) { pixel_offset_ = v; }
  int fontSize() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }

 private:
  std::string text_;
  Ref<Material> material_;
  Vector2 pixel_offset_;
  int font_size_ = 0;
};

}  // namespace engine
