#pragma once
// A canvas UI image: a sprite tinted by a colour, drawn in part when its fill amount is below 1.

#include "engine/core/SwitchableComponent.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/math/Color.h"

namespace engine {

class Image : public SwitchableComponent {
  LANTERN_OBJECT(Image, SwitchableComponent)

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float fillAmount() const { return fill_amount_; }
  // Kept within 0..1.
  void SetFillAmount(float v) { fill_amount_ = Mathf::Clamp01(v); }

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  float fill_amount_ = 1.0f;
};

}  // namespace engine
