#pragma once
// The weapon emitter with the first-person look: in first-person view the shot starts at the
// camera, the weapon model plays its fire animation, the weapon's springs are settled before each
// kick, and the camera is kicked too.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "gameplay/weapons/WeaponEmitter.h"
#include "player/FirstPersonCamera.h"

namespace gameplay {

class FirstPersonWeaponEmitter : public WeaponEmitter {
  LANTERN_OBJECT(FirstPersonWeaponEmitter, WeaponEmitter)

  static constexpr const char* kMissingAnimationErrorFormat =
      "{}: the weapon model has no fire animation '{}'; it is not played";
  static constexpr int kFirstPersonLayer = 31;
  static constexpr int kThirdPersonLayer = 0;

  // Settings.
  engine::Vector2 RecoilSpringPull{0.5f, 0.5f};  // position and rotation fractions toward rest
  engine::Vector2 RecoilSpringRamp{1, 1};        // and their ramp times
  float CameraRecoilRoll = 0;                    // factor of the camera's roll kick; 0: none
  float CameraRecoilFactor = 0;  // share of the recoil position force given to the camera; 0: none
  engine::Ref<engine::AnimationClip> FireAnimation;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Fire() override;
  void Recoil() override;

  // In first-person view the shot starts at the camera; in third-person view at the default point.
  void RefreshSpawnPoint();
  void OnMessage_ToggleView() { RefreshSpawnPoint(); }

 private:
  FirstPersonWeapon* FirstPerson();
  player::FirstPersonCamera* Camera();

  engine::Ref<FirstPersonWeapon> first_person_;
  engine::Ref<player::FirstPersonCamera> camera_;
};

}  // namespace gameplay
