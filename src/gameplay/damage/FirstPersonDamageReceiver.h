#pragma once
// The first-person player's health: the player's receiver, plus what the view needs. Every hit the
// player takes is announced on the hub (the HUD flashes) and rolls the camera away from the side
// it came from, hardly at all from straight ahead; slow motion eases back to normal time while the
// player is dead; and the character controller never collides with the player's own body. On the
// first-person hub: HudDamageFlash (also: DamageTaken), HeadImpact (also: HeadBump) and
// AllowGameplayInput (also: ControlsEnabled).

#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/damage/PlayerDamageReceiver.h"
#include "player/FirstPersonCamera.h"

namespace gameplay {

class FirstPersonDamageReceiver : public PlayerDamageReceiver {
  LANTERN_OBJECT(FirstPersonDamageReceiver, gameplay::PlayerDamageReceiver)

  // Beyond this many degrees off the view a hit rolls the camera fully.
  static constexpr float kFullRollAngle = 30.0f;
  static constexpr float kFrontFactorPerDegree = 0.033f;
  static constexpr float kDeadTimeScaleTarget = 1.0f;
  static constexpr float kDeadTimeScaleRate = 0.05f;

  // Settings.
  float HitRollForce = 0.02f;  // head impact per point of damage
  float LastHitAngle = 0;      // flat degrees from the view to the last source, positive to the right
  float HitFrontFactor = 1;    // 1 beyond kFullRollAngle off the view, less toward the front

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Feedback follows only hits the player took (or that another peer decides on); a dead player,
  // or one hit by its own bullet, gets none.
  void Damage(float amount) override;
  void Damage(const DamageRecord& record) override;
  using PlayerDamageReceiver::Die;
  void Die() override;
  void Reset() override;

  virtual void IgnoreBodyCollisions();

  framework::FirstPersonEventHub* FirstPersonHub();
  player::FirstPersonCamera* Camera();
  engine::CharacterController* Controller();

 private:
  // The hit and its announcement; false when no feedback followed.
  bool TakeHit(const DamageRecord& record);

  engine::Ref<framework::FirstPersonEventHub> first_person_hub_;
  engine::Ref<player::FirstPersonCamera> camera_;
  engine::Ref<engine::CharacterController> controller_;
  bool started_ = false;
};

}  // namespace gameplay
