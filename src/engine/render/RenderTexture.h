#pragma once
// An image a camera draws into, or an image effect writes: a size, a depth buffer's bits and a
// format. Headless, no pixel exists: the image is a content marker, a number naming what was last
// drawn into it (0: nothing). Each render of a camera writes a new marker; Graphics::Blit copies
// its source's; DiscardContents and Release leave nothing.

#include "engine/render/Texture.h"

#include <cstdint>

namespace engine {

// The platform's render-texture format numbers; any other number is kept as it is.
enum class RenderTextureFormat : int { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7 };

class RenderTexture : public Texture {
  LANTERN_OBJECT(RenderTexture, Texture)

  RenderTexture() : RenderTexture(1, 1, 0) {}
  // Sizes below 1 are raised to 1.
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);

  // Bits of the depth buffer: 0 (none), 16 or 24.
  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }

  // The content marker: what the image holds.
  uint64_t contentMarker() const { return content_; }
  void SetContentMarker(uint64_t marker) { content_ = marker; }
  // A marker no image has held yet, for a render.
  static uint64_t NewContentMarker();

  void DiscardContents() { content_ = 0; }
  void Release() { content_ = 0; }

 private:
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
  uint64_t content_ = 0;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::RenderTextureFormat, {{"ARGB32", 0}, {"Depth", 1}, {"ARGBHalf", 2}, {"Default", 7}});
