#pragma once
// The player's health. It answers the hub's health values, turns the motor's landing impacts into
// fall damage, and in place of removal on death puts the player into a dead state: the weapon put
// away (SetWeapon, also: WeaponSwitch), the activities stopped, the body colliders and the input
// switched off, until the respawner's Reset brings it back.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "framework/PlayerEventHub.h"
#include "gameplay/damage/DamageReceiver.h"

#include <vector>

namespace gameplay {

class PlayerDamageReceiver : public DamageReceiver {
  LANTERN_OBJECT(PlayerDamageReceiver, gameplay::DamageReceiver)

  // The player's body colliders are on it.
  static constexpr int kBodyLayer = 23;

  // Settings.
  bool FallDamage = true;
  float FallDamageThreshold = 0.15f;  // impacts at or below it do nothing
  bool FallImpactKills = false;       // a hurting fall takes the whole FullHealth
  engine::Vector2 FallDamageSoundPitch{1, 1.5f};
  std::vector<engine::Ref<engine::AudioClip>> FallDamageSounds;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  using DamageReceiver::Die;
  void Die() override;
  void Reset() override;

  // The hub values and message it answers. Health: also Health; MaxHealth: also FullHealth;
  // FallImpact: also LandingImpact.
  float OnGet_Health() { return RemainingHealth; }
  // No death check and no messages: a write only sets the value, capped at FullHealth.
  void OnSet_Health(float value);
  float OnGet_MaxHealth() { return FullHealth; }
  // Fall damage is a share of the full health: an impact of 0.5 costs half of it.
  void OnMessage_FallImpact(float impact);

  // The hub on the same object.
  framework::PlayerEventHub* Hub();
  // The first input under the player's root: switched off while dead.
  engine::Behaviour* ControllingBehaviour();
  // The colliders below the receiver on the body layer, collected on first use.
  const std::vector<engine::Ref<engine::Collider>>& BodyColliders();

 protected:
  TimedRespawn* AddLegacyRespawner() override;
  bool PlaysReappearSound() const override { return true; }

 private:
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<engine::Behaviour> controlling_;
  bool controlling_was_enabled_ = true;
  std::vector<engine::Ref<engine::Collider>> body_colliders_;
  bool body_colliders_collected_ = false;
};

}  // namespace gameplay
