#pragma once
// Turns a first-person weapon into a close-combat weapon. While the player holds the attack it
// swings the weapon at a fixed interval through named states and spring forces, plays a swing
// sound, tests a short ray in front of the player at the moment of impact and, on a hit, fires the
// weapon's emitter once, whose short-range bullet delivers the damage. Its own named states are
// attack variants, one picked at random for each attack.

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/PlayerEventHub.h"
#include "framework/StateComponent.h"
#include "framework/TimerHandle.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "gameplay/weapons/ProjectileEmitter.h"
#include "gameplay/weapons/RaycastBullet.h"
#include "player/FirstPersonCamera.h"

#include <string>
#include <vector>

namespace gameplay {

class MeleeAttack : public framework::StateComponent {
  LANTERN_OBJECT(MeleeAttack, framework::StateComponent)

  static constexpr const char* kDefaultRaiseState = "AttackRaise";
  static constexpr const char* kDefaultSwingState = "AttackSwing";
  static constexpr const char* kNoProjectileWarningFormat =
      "{}: the emitter has no projectile prefab; a melee hit damages nothing";
  static constexpr const char* kNoBulletWarningFormat =
      "{}: the emitter's projectile carries no raycast bullet; the reach is {}";
  static constexpr float kDefaultReach = 2;
  static constexpr float kEndDelay = 0.05f;

  MeleeAttack();

  // Settings.
  std::string RaiseState;  // weapon state switched on when an attack begins
  std::string SwingState;  // weapon state switched on when the swing begins
  float WindUpTime = 0.5f;
  float SwingTime = 0.5f;
  float AttackInterval = 1;
  int32_t SwingSoftness = 50;  // frames over which the swing forces are spread
  engine::Vector3 SwingPositionForce{-0.5f, -0.1f, 0.3f};
  engine::Vector3 SwingRotationForce{50, -25, 0};
  float ImpactDelay = 0.11f;
  engine::Vector3 ImpactPositionForce{0.01f, 0.03f, -0.05f};
  engine::Vector3 ImpactSecondaryPositionForce{0, 0, 0};
  engine::Vector3 ImpactRotationForce{0, 0, 0};
  engine::Vector3 ImpactSecondaryRotationForce{0, 0, 10};
  bool RandomAttackStates = true;
  std::vector<engine::Ref<engine::AudioClip>> SwingSounds;
  engine::Vector2 SwingSoundPitch{0.5f, 1.5f};  // times the time scale

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Points the emitter at the camera in first-person view, at the body otherwise.
  void RefreshSpawnPoint();
  void OnMessage_ToggleView() { RefreshSpawnPoint(); }

  void PickAttackState();
  int LastAttackState() const { return last_attack_state_; }
  ProjectileEmitter* Emitter();

 protected:
  // What stands at the player's body position: the ray's horizontal start and the third-person
  // spawn point. The player's body component, the first body animation under the root (the kind
  // the death ragdoll switches); the character controller for a player without a body.
  virtual engine::Transform* Body();

 private:
  framework::PlayerEventHub* Hub();
  FirstPersonWeapon* Weapon();
  player::FirstPersonCamera* Camera();
  RaycastBullet* Bullet();
  void Swing();
  void TestImpact();
  void Hit();
  void Miss();
  void End();

  float next_attack_time_ = 0;
  int last_attack_state_ = 0;
  framework::TimerHandle swing_timer_;
  framework::TimerHandle impact_timer_;
  framework::TimerHandle miss_timer_;
  framework::TimerHandle end_timer_;
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<FirstPersonWeapon> weapon_;
  engine::Ref<ProjectileEmitter> emitter_;
  engine::Ref<player::FirstPersonCamera> camera_;
  engine::Ref<engine::Transform> body_;
  engine::Ref<RaycastBullet> bullet_;
  bool bullet_sought_ = false;
};

}  // namespace gameplay
