#pragma once
// Drawing one image into another, as image effects do. Headless, a blit copies the source's content
// marker into the destination (null: the screen, which keeps nothing) and is recorded with the
// material and pass it asked for, so tests see what an effect handed to its shader.

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct BlitRecord {
  Ref<RenderTexture> source;
  Ref<RenderTexture> destination;
  Ref<Material> material;
  int pass = -1;  // -1: every pass of the material
};

class Graphics {
 public:
  static void Blit(RenderTexture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);

  // The latest blit, and how many there were since the engine was reset.
  static const BlitRecord& lastBlit() { return last_; }
  static int blitCount() { return count_; }

  static void Reset();

 private:
  static inline BlitRecord last_;
  static inline int count_ = 0;
};

}  // namespace engine
