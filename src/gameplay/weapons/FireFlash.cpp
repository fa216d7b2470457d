/*
 * Drives the flash from one alpha value: Show sets it to 0.5, and Update lowers it, writes it to
 * the material's tint and scales the light by it until mesh and light are switched off. Show sets
 * only the starting state, so the fade depends on Update running afterwards.
 */
#include "gameplay/weapons/FireFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace gameplay {

LANTERN_REGISTER(FireFlash) {
  LANTERN_FIELD(FadeRate);
  LANTERN_FIELD(HoldVisible);
  LANTERN_CALLABLE(Shoot);
  LANTERN_CALLABLE(FlashLightOnly);
  LANTERN_CALLABLE(SetFadeRate);
}

void FireFlash::Awake() {
  HoldVisible = false;
  light_ = GetComponent<engine::Light>();
  // The intensity is read before it is zeroed, because later flashes scale from it as their full
  // strength.
  if (light_) {
    max_intensity_ = light_->intensity();
    light_->SetIntensity(0);
  }
  renderer_ = GetComponent<engine::Renderer>();
  if (renderer_) material_ = renderer_->material();
  if (material_) {
    colour_ = material_->GetColor(kTintColor);
    colour_.a = 0;
  }
}

void FireFlash::Start() {
  engine::Transform* parent = transform()->parent();
  if (parent == nullptr) return;
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->GetChild(i)->gameObject()->name() == kFirstPersonMarkerName) {
      gameObject()->SetLayer(kFirstPersonLayer);
      return;
    }
  }
}

void FireFlash::Show(bool spin) {
  colour_.a = kShownAlpha;
  if (spin) {
    transform()->Rotate(engine::Vector3::forward(), static_cast<float>(engine::Random::Range(0, 360)));
    if (renderer_) renderer_->SetEnabled(true);
  }
  if (light_) {
    light_->SetEnabled(true);
    light_->SetIntensity(max_intensity_);
  }
}

void FireFlash::Update() {
  if (HoldVisible) {
    if (renderer_) renderer_->SetEnabled(true);
    if (light_) {
      light_->SetEnabled(true);
      light_->SetIntensity(max_intensity_);
    }
    colour_.a = kShownAlpha;
  } else if (colour_.a > 0) {
    // The factor 60 keeps the fade independent of the frame rate: at 0.075 the alpha falls from
    // 0.5 to 0.2 in 4/60 s. The light uses twice the alpha, so 0.5 is full strength and 0.2 is
    // 40%.
    colour_.a -= FadeRate * engine::Time::deltaTime() * 60;
    if (light_) light_->SetIntensity(max_intensity_ * colour_.a * 2);
  }
  if (material_) material_->SetColor(kTintColor, colour_);
  if (!HoldVisible && colour_.a < kDarkAlpha) {
    if (renderer_) renderer_->SetEnabled(false);
    if (light_) light_->SetEnabled(false);
  }
}

}  // namespace gameplay
