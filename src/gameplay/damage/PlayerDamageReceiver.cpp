/*
 * Moves the player between a living and a dead state without removing the object. Die switches off
 * the body colliders and the input and starts the hub's Dead activity; Reset undoes this step by
 * step. Dead is the shared sign of the state: the fall handler here and the player's respawner
 * both read it. The hub, input and collider list are looked up on first use and cached.
 */
#include "gameplay/damage/PlayerDamageReceiver.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AudioUtility.h"
#include "player/FirstPersonInput.h"
#include "gameplay/damage/PlayerRespawn.h"

#include <cmath>

namespace gameplay {

LANTERN_REGISTER(PlayerDamageReceiver) {
  LANTERN_FIELD(FallDamage);
  LANTERN_FIELD(FallDamageThreshold);
  LANTERN_FIELD(FallImpactKills);
  LANTERN_FIELD(FallDamageSoundPitch);
  LANTERN_FIELD(FallDamageSounds);
  LANTERN_CALLABLE(OnGet_Health);
  LANTERN_CALLABLE(OnSet_Health);
  LANTERN_CALLABLE(OnGet_MaxHealth);
  LANTERN_CALLABLE(OnMessage_FallImpact);
}

framework::PlayerEventHub* PlayerDamageReceiver::Hub() {
  if (!hub_) hub_ = GetComponent<framework::PlayerEventHub>();
  return hub_.get();
}

engine::Behaviour* PlayerDamageReceiver::ControllingBehaviour() {
  if (!controlling_)
    controlling_ = transform()->root()->gameObject()->GetComponentInChildren<player::FirstPersonInput>();
  return controlling_.get();
}

const std::vector<engine::Ref<engine::Collider>>& PlayerDamageReceiver::BodyColliders() {
  if (!body_colliders_collected_) {
    // Marked before the search, so a player without body colliders is searched only once;
    // colliders added later are not picked up.
    body_colliders_collected_ = true;
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>())
      if (collider->gameObject()->layer() == kBodyLayer) body_colliders_.emplace_back(collider);
  }
  return body_colliders_;
}

void PlayerDamageReceiver::Start() {
  // Remembered for Reset, so that an input already disabled when play began is not switched on by
  // a respawn.
  if (engine::Behaviour* controlling = ControllingBehaviour()) controlling_was_enabled_ = controlling->enabled();
}

void PlayerDamageReceiver::OnEnable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->AttachListener(this);
}

void PlayerDamageReceiver::OnDisable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->DetachListener(this);
}

void PlayerDamageReceiver::OnSet_Health(float value) { RemainingHealth = std::min(value, FullHealth); }

void PlayerDamageReceiver::OnMessage_FallImpact(float impact) {
  framework::PlayerEventHub* hub = Hub();
  // A body that lands while already dead must not be hurt, or die, a second time.
  if (hub != nullptr && hub->Dead && hub->Dead->IsRunning()) return;
  // Written as a negated "greater than", so an impact that is not a number is turned away along
  // with those at or below the threshold.
  if (!FallDamage || !(impact > FallDamageThreshold)) return;
  framework::AudioUtility::PlayRandomSound(Audio.get(), FallDamageSounds, FallDamageSoundPitch);
  // The share is taken from FullHealth, not from what is left: with a FullHealth of 10, an impact
  // of 0.3 costs 3 even at 4 health. The absolute value below matters when a negative threshold
  // lets a negative impact through.
  const float damage = FallImpactKills ? FullHealth : FullHealth * impact;
  Damage(DamageRecord(std::fabs(damage), transform(), DamageRecord::kFall));
}

void PlayerDamageReceiver::Die() {
  if (!isActiveAndEnabled()) return;
  PlayDyingSound();
  SpawnDeathPrefabs(false);
  for (const engine::Ref<engine::Collider>& collider : BodyColliders())
    if (collider) collider->SetEnabled(false);
  if (engine::Behaviour* controlling = ControllingBehaviour(); controlling != nullptr && controlling->enabled())
    controlling->SetEnabled(false);
  if (framework::PlayerEventHub* hub = Hub()) {
    // The argument goes in before Begin, so that the weapon change starts with 0 as its target.
    hub->SetWeapon->SetArgument(engine::Value(0));
    hub->SetWeapon->Begin();
    // Dead starts before the other activities end, so whatever answers their ending can already
    // see that the player is dead.
    hub->Dead->Begin();
    for (framework::ActivityEvent* activity : {hub->Run.get(), hub->Jump.get(), hub->Crouch.get(), hub->Zoom.get(),
                                               hub->Attack.get(), hub->Reload.get(), hub->Climb.get(),
                                               hub->Interact.get()})
      if (activity != nullptr) activity->End();
  }
  // Comes last, so that those who hear of the death find the colliders, input and activities
  // already switched over.
  AnnounceDeath();
}

void PlayerDamageReceiver::Reset() {
  DamageReceiver::Reset();
  // The editor sends a message of this name too; there only the health comes back.
  if (!engine::Application::isPlaying()) return;
  if (framework::PlayerEventHub* hub = Hub()) {
    hub->Dead->End();
    hub->Stop->Send();
  }
  for (const engine::Ref<engine::Collider>& collider : BodyColliders())
    if (collider) collider->SetEnabled(true);
  // An input that something else has enabled meanwhile is left alone; otherwise it returns to the
  // state Start recorded.
  if (engine::Behaviour* controlling = ControllingBehaviour(); controlling != nullptr && !controlling->enabled())
    controlling->SetEnabled(controlling_was_enabled_);
  if (Audio && ReappearSound) {
    // The pitch follows the time scale, so at half speed the sound plays at pitch 0.5.
    Audio->SetPitch(engine::Time::timeScale());
    Audio->PlayOneShot(ReappearSound);
  }
}

// A PlayerRespawn rather than the plain respawner, because the player's pose has to go through the
// hub.
TimedRespawn* PlayerDamageReceiver::AddLegacyRespawner() { return gameObject()->AddComponent<PlayerRespawn>(); }

}  // namespace gameplay
