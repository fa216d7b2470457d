/*
 * Carries content markers from one render texture to another in place of drawing, and keeps the
 * latest blit and a count until Reset.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Statics.h"

namespace engine {

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass) {
  // A null source leaves marker 0 in the destination.
  if (destination != nullptr) destination->SetContentMarker(source != nullptr ? source->contentMarker() : 0);
  last_ = BlitRecord{source, destination, material, pass};
  ++count_;
}

void Graphics::Reset() {
  last_ = BlitRecord{};
  count_ = 0;
}

LANTERN_STATIC_RESET(Graphics) { Graphics::Reset(); }

}  // namespace engine
