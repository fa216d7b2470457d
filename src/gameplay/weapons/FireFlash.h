#pragma once
// The muzzle flash. A shot shows it — its light at full strength and its mesh with a random turn
// about the barrel — and it then fades both out within a few frames.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace gameplay {

class FireFlash : public engine::Behaviour {
  LANTERN_OBJECT(FireFlash, engine::Behaviour)

  static constexpr const char* kTintColor = "_TintColor";
  // A sibling of this name marks a flash of the first-person weapon, which goes on its layer.
  static constexpr const char* kFirstPersonMarkerName = "Weapon Camera";
  static constexpr int kFirstPersonLayer = 31;
  static constexpr float kShownAlpha = 0.5f;
  static constexpr float kDarkAlpha = 0.01f;

  float FadeRate = 0.075f;  // alpha lost per sixtieth of a second
  bool HoldVisible = false;  // set: the flash stays fully shown

  void Awake() override;
  void Start() override;
  void Update() override;

  // The messages: a shot, a shot that lights without showing the mesh, and the fade rate.
  void Shoot() { Show(true); }
  void FlashLightOnly() { Show(false); }
  void SetFadeRate(float rate) { FadeRate = rate; }

  void Show(bool spin);
  float Alpha() const { return colour_.a; }

 private:
  engine::Ref<engine::Light> light_;
  engine::Ref<engine::Renderer> renderer_;
  engine::Ref<engine::Material> material_;
  engine::Color colour_{1, 1, 1, 0};
  float max_intensity_ = 0;
};

}  // namespace gameplay
