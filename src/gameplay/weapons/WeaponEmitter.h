#pragma once
// The firing part of a player's weapon, beside its HeldWeapon: it answers the hub's fire attempt,
// spends one unit of ammunition a shot and clicks when there is none, aims at the point the player
// looks at, kicks the weapon's springs back on each shot, and in third-person view shows only the
// flash's light when the barrel points elsewhere than the shot.

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "framework/PlayerEventHub.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/ProjectileEmitter.h"

namespace gameplay {

class WeaponEmitter : public ProjectileEmitter {
  LANTERN_OBJECT(WeaponEmitter, ProjectileEmitter)

  static constexpr float kDryFireBlockSeconds = 10000000.0f;  // until the trigger is released
  static constexpr float kFlashRuleOff = 180;
  static constexpr const char* kFlashLightOnlyMessage = "FlashLightOnly";

  // Settings.
  float RefireDelay = 0.1f;  // after a release, from the last shot or click to the next one
  engine::Vector3 RecoilPositionForce{0, 0, -0.035f};
  engine::Vector3 RecoilRotationForce{-10, 0, 0};  // a z is a roll to a random side
  float RecoilRollMinFactor = 0.5f;               // the roll is at least this share of z
  float DryFireRecoilFactor = -0.1f;
  float RecoilDelay = 0;
  float FireFlashPitchLimit = 180;
  engine::Ref<engine::AudioClip> DryFireSound;

  void Awake() override;

  // Answers the hub's fire attempt: spends a unit and fires, or clicks.
  bool FireIfReady() override;
  void Fire() override;
  void ShowFireFlash() override;
  virtual void Recoil();
  virtual void ClickEmpty();
  void AllowFiringAgain();
  // Makes the present launch delay the one every shot returns to (for an owner that sets it after
  // awake, as a melee attack does).
  void SaveLaunchDelay() { saved_launch_delay_ = ProjectileLaunchDelay; }

  bool OnAttempt_Fire() { return FireIfReady(); }
  void OnStop_Attack() { AllowFiringAgain(); }
  // A refused reload is a pull of the trigger on an empty weapon.
  void OnFailStart_Reload() { ClickEmpty(); }

  engine::Vector3 FirePosition() const { return ShotOrigin; }  // also: ShotOrigin
  float LastFireTime() const { return last_fire_time_; }
  bool InAttackState() const { return in_attack_state_; }

 protected:
  HeldWeapon* Weapon();
  framework::PlayerEventHub* Hub();
  // The recoil's rotation force with its z turned into a roll to a random side.
  engine::Vector3 RollingRotationForce() const;
  // A value in [z × RecoilRollMinFactor, z], positive or negative with even odds.
  float RandomRoll(float z) const;
  void MarkFired() { last_fire_time_ = engine::Time::time(); }

 private:
  engine::Vector3 AimedPosition();
  engine::Quaternion AimedRotation();

  engine::Ref<HeldWeapon> weapon_;
  engine::Ref<framework::PlayerEventHub> hub_;
  float last_fire_time_ = 0;
  float saved_launch_delay_ = 0;
  bool in_attack_state_ = false;
};

}  // namespace gameplay
