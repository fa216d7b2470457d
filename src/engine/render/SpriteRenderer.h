#pragma once
// Draws a sprite in the world, tinted by a colour. A new sprite renderer's slot holds the shared
// built-in sprite material, as on the platform, so there is a material colour to drive; reading
// material() makes the renderer's own instance of it, as for other renderers.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/math/Color.h"

namespace engine {

class SpriteRenderer : public Renderer {
  LANTERN_OBJECT(SpriteRenderer, Renderer)

  static constexpr const char* kDefaultMaterialName = "Sprites-Default";
  static constexpr const char* kDefaultShaderName = "Sprites/Default";

  SpriteRenderer();
  // One material for every sprite renderer of the run (until the engine is reset).
  static Material* DefaultMaterial();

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
