/*
 * Adds the first-person side of a shot: where it starts, the fire animation and the kick to weapon
 * and camera. The spawn point is chosen on awake, then again on enabling and on a view toggle,
 * from the hub's view value and current weapon name. Firing starts the clip, triggers the recoil
 * at once or through a timer, and then hands over to the base emitter. The weapon and camera are
 * looked up on first use and kept, and the steps that need one are skipped while it is null.
 */
#include "gameplay/weapons/FirstPersonWeaponEmitter.h"

#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/LayerUtility.h"
#include "framework/TimerScheduler.h"

#include <algorithm>

namespace gameplay {

LANTERN_REGISTER(FirstPersonWeaponEmitter) {
  LANTERN_FIELD(RecoilSpringPull);
  LANTERN_FIELD(RecoilSpringRamp);
  LANTERN_FIELD(CameraRecoilRoll);
  LANTERN_FIELD(CameraRecoilFactor);
  LANTERN_FIELD(FireAnimation);
  LANTERN_CALLABLE(RefreshSpawnPoint);
  LANTERN_CALLABLE(OnMessage_ToggleView);
}

FirstPersonWeapon* FirstPersonWeaponEmitter::FirstPerson() {
  if (!first_person_) first_person_ = GetComponent<FirstPersonWeapon>();
  return first_person_.get();
}

player::FirstPersonCamera* FirstPersonWeaponEmitter::Camera() {
  if (!camera_) camera_ = Root()->gameObject()->GetComponentInChildren<player::FirstPersonCamera>(true);
  return camera_.get();
}

void FirstPersonWeaponEmitter::Awake() {
  // The projectile emitter's awake falls back on the own object: the camera comes first, unless the
  // weapon's third-person object is to be the spawn point.
  HeldWeapon* weapon = Weapon();
  // An EmitPoint that is already set wins over the camera.
  if (!EmitPoint && (weapon == nullptr || !weapon->ThirdPersonObject) && Camera() != nullptr)
    EmitPoint = Camera()->gameObject();
  WeaponEmitter::Awake();
}

void FirstPersonWeaponEmitter::Start() {
  WeaponEmitter::Start();
  // A FiringRate of 0 means "as long as the clip": a clip of 0.4 seconds gives 0.4. The default
  // state is captured again so that restoring it does not bring the 0 back.
  if (FiringRate == 0 && FireAnimation) {
    FiringRate = FireAnimation->length();
    CaptureDefaultState();
  }
}

void FirstPersonWeaponEmitter::OnEnable() {
  RefreshSpawnPoint();
  WeaponEmitter::OnEnable();
}

void FirstPersonWeaponEmitter::RefreshSpawnPoint() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  player::FirstPersonCamera* camera = Camera();
  engine::GameObject* flash = FireFlashObject();
  if (hub->FirstPersonView->Get()) {
    if (camera != nullptr) EmitPoint = camera->gameObject();
    if (flash != nullptr) framework::LayerUtility::SetLayer(flash, kFirstPersonLayer, false);
  } else {
    EmitPoint = DefaultSpawnPoint();
    if (flash != nullptr) framework::LayerUtility::SetLayer(flash, kThirdPersonLayer, false);
  }
  ForgetPoints();
  Refresh();
  // Comes last so that it overrides the choice above: a weapon whose name is not the hub's current
  // one emits from the camera even in third-person view.
  if (hub->CurrentWeaponName->Get() != gameObject()->name() && camera != nullptr) EmitPoint = camera->gameObject();
}

void FirstPersonWeaponEmitter::Fire() {
  MarkFired();
  if (FireAnimation) {
    FirstPersonWeapon* weapon = FirstPerson();
    engine::Animation* animation = weapon != nullptr ? weapon->ModelAnimation() : nullptr;
    if (animation != nullptr) {
      engine::AnimationState* state = animation->GetState(FireAnimation->name());
      if (state == nullptr) {
        engine::Debug::LogErrorf(kMissingAnimationErrorFormat, gameObject()->name(), FireAnimation->name());
      } else {
        // Rewinds before playing, so a shot fired while the clip still runs starts it over instead
        // of carrying on from the middle.
        state->SetTime(0);
        animation->Sample();
        animation->Play(FireAnimation->name());
      }
    }
  }
  // The weapon emitter's fire kicks once more: every first-person shot kicks twice.
  if (RecoilDelay == 0)
    Recoil();
  else
    framework::TimerScheduler::Schedule(RecoilDelay,
                                        framework::TimerCallback::Bind<&FirstPersonWeaponEmitter::Recoil>(this, "Recoil"));
  WeaponEmitter::Fire();
}

void FirstPersonWeaponEmitter::Recoil() {
  FirstPersonWeapon* weapon = FirstPerson();
  if (weapon != nullptr) {
    // Settling comes before the new force; the other way round it would also take away part of
    // this kick.
    weapon->MoveSpringsTowardRest(RecoilSpringPull.x, RecoilSpringPull.y, RecoilSpringRamp.x, RecoilSpringRamp.y);
    weapon->AddForce(RecoilPositionForce, RollingRotationForce());
  }
  player::FirstPersonCamera* camera = Camera();
  if (camera == nullptr) return;
  // A factor of 0.5 turns a position force of (0, 0, -0.2) into a camera jolt of (0, 0, -0.1).
  if (CameraRecoilFactor != 0) camera->AddJoltForce(RecoilPositionForce * CameraRecoilFactor);
  if (CameraRecoilRoll != 0 && RecoilRotationForce.z != 0)
    camera->AddRollForce(RandomRoll(RecoilRotationForce.z) * CameraRecoilRoll);
}

}  // namespace gameplay
