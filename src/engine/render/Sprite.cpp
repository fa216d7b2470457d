/*
 * Cuts a sprite out of a texture once the rectangle is known to fit, keeps its pivot in texels,
 * and converts texels to world units when asked for its box.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

#include <fmt/core.h>

namespace engine {

LANTERN_REGISTER(Sprite) {
  t.Field("texture", &Sprite::texture_, Access::Private);
  t.Field("rect", &Sprite::rect_, Access::Private);
  t.Field("pivot", &Sprite::pivot_, Access::Private);
  t.Field("pixelsPerUnit", &Sprite::pixels_per_unit_, Access::Private);
}

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
  if (texture == nullptr) {
    Debug::LogError("Sprite.Create: no texture given");
    return nullptr;
  }
  // A rect that ends exactly on the texture's edge is accepted; one without area is refused.
  if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > static_cast<float>(texture->width()) ||
      rect.yMax() > static_cast<float>(texture->height())) {
    Debug::LogError(fmt::format("Could not create a sprite ({}, {}, {}, {}) from a texture of {} x {}", rect.x, rect.y,
                                rect.width, rect.height, texture->width(), texture->height()));
    return nullptr;
  }
  auto* s = new Sprite();
  s->texture_ = texture;
  s->rect_ = rect;
  s->pivot_ = Vector2(pivot.x * rect.width, pivot.y * rect.height);
  // Zero or a negative value falls back to 100, because bounds() divides by it.
  s->pixels_per_unit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

Bounds Sprite::bounds() const {
  Vector2 size(rect_.width / pixels_per_unit_, rect_.height / pixels_per_unit_);
  // A 64 x 32 rect created with pivot (0.5, 0) at 100 pixels per unit keeps pivot_ as (32, 0): the
  // centre is (0, 0.16), the size 0.64 x 0.32.
  Vector2 centre((rect_.width * 0.5f - pivot_.x) / pixels_per_unit_, (rect_.height * 0.5f - pivot_.y) / pixels_per_unit_);
  return Bounds(Vector3(centre.x, centre.y, 0), Vector3(size.x, size.y, 0));
}

}  // namespace engine
