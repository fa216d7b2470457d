#pragma once
// A rectangle of a texture with a pivot, drawn by canvas images and sprite renderers.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/reflection/Type.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Sprite : public Object {
  LANTERN_OBJECT(Sprite, Object)

  // rect in texels of the texture; pivot relative to the rect (0.5, 0.5 is its centre). Null, with
  // an error line, when there is no texture or the rect leaves it.
  static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100.0f);

  Texture2D* texture() const { return texture_.get(); }
  Rect rect() const { return rect_; }
  // In texels from the rect's bottom-left corner, as the platform reports it.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixels_per_unit_; }
  // In world units around the pivot.
  Bounds bounds() const;

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixels_per_unit_ = 100.0f;
};

}  // namespace engine
