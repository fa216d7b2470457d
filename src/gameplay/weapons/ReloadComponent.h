#pragma once
// Sits on a weapon that can be reloaded. Through the player's hub it decides whether the reload may
// start (the weapon in hand, not full, spare ammunition left), gives the reload its duration and
// sound, and at its end asks the hub to move spare ammunition into the weapon. The variant also
// plays a reload animation on the weapon's model; the first-person component adds a short scripted
// motion of the weapon, by timers.

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"
#include "gameplay/weapons/HeldWeapon.h"

namespace gameplay {

class ReloadComponent : public engine::Behaviour {
  LANTERN_OBJECT(ReloadComponent, engine::Behaviour)

  engine::Ref<engine::AudioClip> ReloadSound;
  float ReloadTime = 1;  // answered to the hub as the weapon's reload time

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Hub handlers (also: CurrentWeaponReloadTime).
  bool CanStart_Reload() { return CanReload(); }
  void OnStart_Reload() { OnReloadStart(); }
  void OnStop_Reload() { OnReloadStop(); }
  float OnGet_CurrentWeaponReloadDuration() { return ReloadTime; }

  bool CanReload();
  virtual void OnReloadStart();
  void OnReloadStop();

 protected:
  framework::PlayerEventHub* Hub() const { return hub_.get(); }
  HeldWeapon* Weapon() const { return weapon_.get(); }

 private:
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<HeldWeapon> weapon_;
};

class ReloadComponentVariant : public ReloadComponent {
  LANTERN_OBJECT(ReloadComponentVariant, ReloadComponent)

  engine::Ref<engine::AnimationClip> ReloadAnimation;

  void OnReloadStart() override;
};

class FirstPersonReloadComponent : public ReloadComponentVariant {
  LANTERN_OBJECT(FirstPersonReloadComponent, ReloadComponentVariant)

  static constexpr const char* kReloadEndState = "ReloadEnd";
  static constexpr float kNudgeDelay = 0.4f;
  static constexpr float kSwitchDelay = 0.15f;
  static constexpr float kKickDelay = 0.35f;
  static constexpr float kEndDelay = 0.1f;

  void OnReloadStart() override;

 private:
  bool WeaponActive() const;
  void Nudge();
  void SwitchToEnd();
  void KickBack();
  void EndMotion();

  framework::TimerHandle first_step_;
};

}  // namespace gameplay
