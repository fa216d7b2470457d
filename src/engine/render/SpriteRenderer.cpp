#include "engine/render/SpriteRenderer.h"

namespace engine {

LANTERN_REGISTER(SpriteRenderer) {
  t.Field("sprite", &SpriteRenderer::sprite_);
  t.Field("color", &SpriteRenderer::color_);
}

Bounds SpriteRenderer::bounds() const { return sprite_ ? WorldBounds(sprite_->bounds()) : Renderer::bounds(); }

}  // namespace engine
