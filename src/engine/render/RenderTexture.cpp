/*
 * Raises sizes to at least 1 and numbers image contents from one counter shared by all render
 * textures.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Statics.h"

namespace engine {

LANTERN_REGISTER(RenderTexture) {
  t.Field("depth", &RenderTexture::depth_, Access::Private);
  t.Field("format", &RenderTexture::format_, Access::Private);
}

namespace {
uint64_t last_marker = 0;
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(depth), format_(format) {
  width_ = width < 1 ? 1 : width;
  height_ = height < 1 ? 1 : height;
}

// Incrementing first makes the first marker 1, since 0 means nothing drawn.
uint64_t RenderTexture::NewContentMarker() { return ++last_marker; }

LANTERN_STATIC_RESET(RenderTexture) { last_marker = 0; }

}  // namespace engine
