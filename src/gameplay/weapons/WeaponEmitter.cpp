/*
 * Turns a fire attempt into a shot, an empty click or nothing, and adds the weapon's recoil to the
 * base emitter's firing. FireIfReady checks the timing, then the ammunition, and calls Fire or
 * ClickEmpty; both record the time from which AllowFiringAgain measures the refire delay when the
 * attack stops. The aiming functions are handed to the base class as delegates in Awake.
 * AimedPosition also records whether the weapon is in its attack state, which ShowFireFlash reads
 * later.
 */
#include "gameplay/weapons/WeaponEmitter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "framework/AuthorityFlag.h"
#include "framework/MathUtility.h"
#include "framework/TimerScheduler.h"

#include <cmath>

namespace gameplay {

using engine::Quaternion;
using engine::Vector3;

LANTERN_REGISTER(WeaponEmitter) {
  LANTERN_FIELD(RefireDelay);
  LANTERN_FIELD(RecoilPositionForce);
  LANTERN_FIELD(RecoilRotationForce);
  LANTERN_FIELD(RecoilRollMinFactor);
  LANTERN_FIELD(DryFireRecoilFactor);
  LANTERN_FIELD(RecoilDelay);
  LANTERN_FIELD(FireFlashPitchLimit);
  LANTERN_FIELD(DryFireSound);
  LANTERN_CALLABLE(Recoil);
  LANTERN_CALLABLE(ClickEmpty);
  LANTERN_CALLABLE(AllowFiringAgain);
  LANTERN_CALLABLE(OnAttempt_Fire);
  LANTERN_CALLABLE(OnStop_Attack);
  LANTERN_CALLABLE(OnFailStart_Reload);
}

// Fills in only what is still unset, so an emit point or function assigned earlier is kept. The
// defaults are in place before the base Awake runs, and the launch delay is saved after it.
void WeaponEmitter::Awake() {
  HeldWeapon* weapon = Weapon();
  if (!EmitPoint && weapon != nullptr && weapon->ThirdPersonObject) EmitPoint = weapon->ThirdPersonObject;
  if (!SeedFunction) SeedFunction = engine::Delegate<int()>::Function(&ProjectileEmitter::RandomSeed, "RandomSeed");
  if (!PositionFunction)
    PositionFunction = engine::Delegate<Vector3()>::Bind<&WeaponEmitter::AimedPosition>(this, "AimedPosition");
  if (!RotationFunction)
    RotationFunction = engine::Delegate<Quaternion()>::Bind<&WeaponEmitter::AimedRotation>(this, "AimedRotation");
  ProjectileEmitter::Awake();
  saved_launch_delay_ = ProjectileLaunchDelay;
}

HeldWeapon* WeaponEmitter::Weapon() {
  if (!weapon_) weapon_ = GetComponent<HeldWeapon>();
  return weapon_.get();
}

framework::PlayerEventHub* WeaponEmitter::Hub() {
  if (!hub_) hub_ = dynamic_cast<framework::PlayerEventHub*>(EventHub());
  return hub_.get();
}

// Without a hub, in_attack_state_ keeps its last value.
Vector3 WeaponEmitter::AimedPosition() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return Vector3::zero();
  HeldWeapon* weapon = Weapon();
  in_attack_state_ = weapon != nullptr && weapon->IsStateEnabled(hub->Attack->Name());
  return DefaultPosition();
}

Quaternion WeaponEmitter::AimedRotation() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return Quaternion::identity();
  // The direction starts at ShotOrigin, so that must already hold this shot's position. A look
  // point exactly there gives no direction, hence the identity.
  const Vector3 toGaze = hub->LookPoint->Get() - ShotOrigin;
  if (toGaze == Vector3::zero()) return Quaternion::identity();
  return framework::MathUtility::NaNSafeQuaternion(Quaternion::LookRotation(toGaze), Quaternion(0, 0, 0, 0));
}

// Timing is tested before ammunition, so an attempt that comes too early costs nothing. Without a
// hub, shots use no ammunition.
bool WeaponEmitter::FireIfReady() {
  if (!CanFire()) return false;
  framework::PlayerEventHub* hub = Hub();
  if (hub != nullptr && !hub->DepleteAmmo->Try()) {
    ClickEmpty();
    return false;
  }
  Fire();
  return true;
}

void WeaponEmitter::Fire() {
  framework::PlayerEventHub* hub = Hub();
  // A remote player's projectiles appear at once.
  if (framework::AuthorityFlag::Networked && hub != nullptr && !hub->BodyYawTracking->Get()) ProjectileLaunchDelay = 0;
  MarkFired();
  if (RecoilDelay == 0)
    Recoil();
  else
    framework::TimerScheduler::Schedule(RecoilDelay, framework::TimerCallback::Bind<&WeaponEmitter::Recoil>(this, "Recoil"));
  ProjectileEmitter::Fire();
  // Undoes the zero set above for a remote player. It also overwrites a delay assigned since Awake
  // unless SaveLaunchDelay was called.
  ProjectileLaunchDelay = saved_launch_delay_;
}

// With z = 4 and a factor of 0.5 the result lies in 2..4 or in -4..-2, never near zero.
float WeaponEmitter::RandomRoll(float z) const {
  const float roll = engine::Random::Range(z * RecoilRollMinFactor, z);
  return engine::Random::value() < 0.5f ? roll : -roll;
}

Vector3 WeaponEmitter::RollingRotationForce() const {
  Vector3 force = RecoilRotationForce;
  if (force.z != 0) force.z = RandomRoll(force.z);
  return force;
}

void WeaponEmitter::Recoil() {
  if (HeldWeapon* weapon = Weapon()) weapon->AddForce(RecoilPositionForce, RollingRotationForce());
}

// Blocks firing for so long that a held trigger clicks once; AllowFiringAgain sets a new, short
// wait. The default factor of -0.1 turns the kick into a faint one the other way: -0.035 becomes
// 0.0035 and -10 degrees becomes 1.
void WeaponEmitter::ClickEmpty() {
  if (engine::AudioSource* audio = Audio()) {
    // The click's pitch follows the time scale, so it sounds lower in slow motion.
    audio->SetPitch(engine::Time::timeScale());
    if (DryFireSound) audio->PlayOneShot(DryFireSound.get());
  }
  DisableFiringFor(kDryFireBlockSeconds);
  MarkFired();
  if (HeldWeapon* weapon = Weapon())
    weapon->AddForce(RecoilPositionForce * DryFireRecoilFactor, RecoilRotationForce * DryFireRecoilFactor);
}

// Only the rest of RefireDelay is waited out: with 0.1 s and a shot 0.04 s ago, 0.06 s remain. A
// FiringRate of 0 skips the wait.
void WeaponEmitter::AllowFiringAgain() {
  if (FiringRate == 0)
    ResetFiring();
  else
    DisableFiringFor(RefireDelay - (engine::Time::time() - last_fire_time_));
}

void WeaponEmitter::ShowFireFlash() {
  engine::GameObject* flash = FireFlashObject();
  if (flash == nullptr) return;
  framework::PlayerEventHub* hub = Hub();
  if (FireFlashPitchLimit == kFlashRuleOff || (hub != nullptr && hub->FirstPersonView->Get()) || in_attack_state_) {
    ProjectileEmitter::ShowFireFlash();
    return;
  }
  // Shifts the wrap-around away from level so that the pitches can be subtracted. Angles of 350
  // and 10 become 80 and 100, 20 apart instead of 340. Pitches within 90 degrees of level land in
  // 0..180, so their difference cannot exceed 180, the value that turns the rule off.
  const auto pitch = [](float x) {
    const float p = x + 90;
    return p >= 360 ? p - 360 : p;
  };
  const float barrel = pitch(transform()->eulerAngles().x);
  const float shot = pitch(SpawnRotation().eulerAngles().x);
  if (std::fabs(barrel - shot) > FireFlashPitchLimit)
    flash->SendMessage(kFlashLightOnlyMessage, engine::SendMessageOptions::DontRequireReceiver);
  else
    ProjectileEmitter::ShowFireFlash();
}

}  // namespace gameplay
