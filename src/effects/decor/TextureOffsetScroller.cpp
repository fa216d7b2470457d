/*
 * Picks one material in Start and then, each frame, moves a stored offset by speed times frame
 * time and writes it to that material; with no material at the index, Update does nothing.
 */
#include "effects/decor/TextureOffsetScroller.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace effects {

LANTERN_REGISTER(TextureOffsetScroller) {
  LANTERN_FIELD(reverse);
  LANTERN_FIELD(scrollSpeed);
  LANTERN_FIELD(materialIndex);
  t.Field("scrollMaterial", &TextureOffsetScroller::scrollMaterial_, engine::Access::Private);
  t.Field("offset", &TextureOffsetScroller::offset_, engine::Access::Private);
}

void TextureOffsetScroller::Start() {
  if (auto* renderer = GetComponent<engine::Renderer>()) {
    const std::vector<engine::Material*> materials = renderer->materials();
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < materials.size())
      scrollMaterial_ = materials[static_cast<size_t>(materialIndex)];
  }
  if (!scrollMaterial_) engine::Debug::LogWarning(kNoMaterial, this);
}

void TextureOffsetScroller::Update() {
  engine::Material* m = scrollMaterial_.get();
  if (m == nullptr) return;
  const float d = engine::Time::deltaTime() * scrollSpeed;
  if (reverse) {
    offset_ -= d;
    // Wrapping jumps to the far end and drops the overshoot: 0.01 less 0.02 becomes 1, not 0.99.
    // It expects a scrollSpeed that is not negative, as the direction comes from reverse alone.
    if (offset_ < 0) offset_ = 1;
  } else {
    offset_ += d;
    if (offset_ > 1) offset_ = 0;
  }
  m->SetTextureOffset(kScrolledTexture, engine::Vector2(0, offset_));
  m->SetFloat(kOffsetFloat, offset_);
}

}  // namespace effects
