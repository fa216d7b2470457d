#include "engine/gui/GUITexture.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"

namespace engine {

LANTERN_REGISTER(GUITexture) {
  t.Field("texture", &GUITexture::texture_);
  t.Field("color", &GUITexture::color_);
  t.Field("pixelInset", &GUITexture::pixel_inset_);
}

Rect GUITexture::GetScreenRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vector3 p = transform()->position();
  Vector3 s = transform()->lossyScale();
  float width = s.x * w + pixel_inset_.width, height = s.y * h + pixel_inset_.height;
  // The scaled part is centred on the position; the inset is added from there.
  return Rect(p.x * w - s.x * w * 0.5f + pixel_inset_.x, p.y * h - s.y * h * 0.5f + pixel_inset_.y, width, height);
}

}  // namespace engine
