#pragma once
// A legacy screen image: its transform's position is where it sits in viewport coordinates
// (0..1 from the bottom-left), its scale the part of the screen it covers, and the pixel inset
// moves and sizes it in pixels from there.

#include "engine/core/SwitchableComponent.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class GUITexture : public SwitchableComponent {
  LANTERN_OBJECT(GUITexture, SwitchableComponent)

  Texture* texture() const { return texture_.get(); }
  void SetTexture(Texture* t) { texture_ = t; }
  // Half strength (0.5 grey, 0.5 alpha) draws the texture as it is, as on the platform.
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  Rect pixelInset() const { return pixel_inset_; }
  void SetPixelInset(const Rect& r) { pixel_inset_ = r; }

  // In screen pixels from the bottom-left.
  Rect GetScreenRect() const;
  bool HitTest(const Vector3& screenPosition) const { return GetScreenRect().Contains(screenPosition); }

 private:
  Ref<Texture> texture_;
  Color color_ = Color(0.5f, 0.5f, 0.5f, 0.5f);
  Rect pixel_inset_;
};

}  // namespace engine
