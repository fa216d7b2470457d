/*
 * Answers the hub's questions about reloading and carries a reload from its start to its end. A
 * start passes up through the OnReloadStart overrides, so the base sets the duration and plays the
 * sound before the animation and the scripted motion are added. That motion is a chain of timers
 * in which each step but the last schedules the next, so a step that returns early ends it. Awake
 * finds the hub before OnEnable attaches to it.
 */
#include "gameplay/weapons/ReloadComponent.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/TimerScheduler.h"
#include "gameplay/weapons/FirstPersonWeapon.h"

namespace gameplay {

using engine::Vector3;
using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(ReloadComponent) {
  LANTERN_FIELD(ReloadSound);
  LANTERN_FIELD(ReloadTime);
  LANTERN_CALLABLE(CanStart_Reload);
  LANTERN_CALLABLE(OnStart_Reload);
  LANTERN_CALLABLE(OnStop_Reload);
  LANTERN_CALLABLE(OnGet_CurrentWeaponReloadDuration);
}

LANTERN_REGISTER(ReloadComponentVariant) { LANTERN_FIELD(ReloadAnimation); }

LANTERN_REGISTER(FirstPersonReloadComponent) {}

void ReloadComponent::Awake() {
  hub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>(true);
  audio_ = GetComponent<engine::AudioSource>();
}

// Weapon() is null until this has run, so the derived handlers test it before use.
void ReloadComponent::Start() { weapon_ = GetComponent<HeldWeapon>(); }

void ReloadComponent::OnEnable() {
  if (hub_) hub_->AttachListener(this);
}

void ReloadComponent::OnDisable() {
  if (hub_) hub_->DetachListener(this);
}

bool ReloadComponent::CanReload() {
  framework::PlayerEventHub& hub = *hub_;
  if (!hub.CurrentWeaponWielded->Get()) return false;
  // A capacity of 0 skips the full test. With 8 of 8 loaded the reload is refused; with 3 of 8 the
  // clip count decides.
  const int capacity = hub.CurrentWeaponMaxAmmoCount->Get();
  if (capacity != 0 && hub.CurrentWeaponAmmoCount->Get() == capacity) return false;
  return hub.CurrentWeaponClipCount->Get() > 0;
}

void ReloadComponent::OnReloadStart() {
  framework::PlayerEventHub& hub = *hub_;
  hub.Reload->SetAutoStopAfter(hub.CurrentWeaponReloadDuration->Get());
  if (audio_) {
    audio_->SetPitch(engine::Time::timeScale());
    if (ReloadSound) audio_->PlayOneShot(ReloadSound.get());
  }
}

void ReloadComponent::OnReloadStop() { hub_->RefillCurrentWeapon->Try(); }

void ReloadComponentVariant::OnReloadStart() {
  ReloadComponent::OnReloadStart();
  if (!ReloadAnimation) return;
  // Must follow the base call, which has just set the duration from the hub: for a ReloadTime of 0
  // the clip's length replaces it, even if no model animation is there to play the clip.
  if (ReloadTime == 0) Hub()->Reload->SetAutoStopAfter(ReloadAnimation->length());
  auto* weapon = dynamic_cast<FirstPersonWeapon*>(Weapon());
  engine::Animation* animation = weapon != nullptr ? weapon->ModelAnimation() : nullptr;
  if (animation != nullptr) animation->CrossFade(ReloadAnimation->name());
}

bool FirstPersonReloadComponent::WeaponActive() const {
  HeldWeapon* weapon = Weapon();
  return weapon != nullptr && weapon->gameObject()->activeInHierarchy();
}

void FirstPersonReloadComponent::OnReloadStart() {
  HeldWeapon* weapon = Weapon();
  if (weapon == nullptr || weapon->gameObject() != gameObject()) return;
  // A start that comes while the nudge is pending is dropped whole, sound and duration included.
  // After an accepted start the steps fall at 0.4, 0.55, 0.9 and 1.0 seconds.
  if (first_step_.Active()) return;
  ReloadComponentVariant::OnReloadStart();
  TimerScheduler::Schedule(kNudgeDelay, TimerCallback::Bind<&FirstPersonReloadComponent::Nudge>(this, "Nudge"),
                           &first_step_);
}

// Each step goes on only while the weapon is active and still in the state the previous step left.
void FirstPersonReloadComponent::Nudge() {
  if (!WeaponActive() || !Weapon()->IsStateEnabled(Hub()->Reload->Name())) return;
  Weapon()->AddForce(Vector3(0, 0.05f, 0), Vector3::zero());
  TimerScheduler::Schedule(kSwitchDelay,
                           TimerCallback::Bind<&FirstPersonReloadComponent::SwitchToEnd>(this, "SwitchToEnd"));
}

void FirstPersonReloadComponent::SwitchToEnd() {
  if (!WeaponActive() || !Weapon()->IsStateEnabled(Hub()->Reload->Name())) return;
  HeldWeapon* weapon = Weapon();
  // From here the chain hangs on the ReloadEnd state instead of the reload's own, which is why
  // KickBack tests that one.
  weapon->SetNamedState(Hub()->Reload->Name(), false);
  weapon->SetNamedState(kReloadEndState, true);
  weapon->HomeRotation.z = 0;
  weapon->RefreshSettings();
  TimerScheduler::Schedule(kKickDelay, TimerCallback::Bind<&FirstPersonReloadComponent::KickBack>(this, "KickBack"));
}

void FirstPersonReloadComponent::KickBack() {
  if (!WeaponActive() || !Weapon()->IsStateEnabled(kReloadEndState)) return;
  Weapon()->AddForce(Vector3(0, 0, -0.05f), Vector3(5, 0, 0));
  TimerScheduler::Schedule(kEndDelay, TimerCallback::Bind<&FirstPersonReloadComponent::EndMotion>(this, "EndMotion"));
}

void FirstPersonReloadComponent::EndMotion() {
  // Activity is not tested here, so ReloadEnd is also cleared on a weapon deactivated during the
  // last 0.1 seconds.
  if (HeldWeapon* weapon = Weapon()) weapon->SetNamedState(kReloadEndState, false);
}

}  // namespace gameplay
