#include "engine/render/SpriteRenderer.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {
// Held weakly like every reference: a reset of the engine frees it and the next renderer makes it again.
Ref<Material>& Shared() {
  static Ref<Material> material;
  return material;
}
}  // namespace

LANTERN_REGISTER(SpriteRenderer) {
  t.Field("sprite", &SpriteRenderer::sprite_);
  t.Field("color", &SpriteRenderer::color_);
}

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultMaterial()); }

Material* SpriteRenderer::DefaultMaterial() {
  Ref<Material>& shared = Shared();
  if (!shared) {
    shared = new Material(Shader::Find(kDefaultShaderName));
    shared->SetName(kDefaultMaterialName);
  }
  return shared.get();
}

Bounds SpriteRenderer::bounds() const { return sprite_ ? WorldBounds(sprite_->bounds()) : Renderer::bounds(); }

LANTERN_STATIC_RESET(SpriteRenderer) { Shared() = nullptr; }

}  // namespace engine
