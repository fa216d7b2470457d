#pragma once
// Draws a sprite in the world, tinted by a colour.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/math/Color.h"

namespace engine {

class SpriteRenderer : public Renderer {
  LANTERN_OBJECT(SpriteRenderer, Renderer)

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  Bounds bounds() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
};

}  // namespace engine
