#pragma once
// The shell casing a projectile emitter ejects. It tumbles, clinks when it strikes something hard,
// settles into a resting pose once a quarter of its lifetime has passed, and after its lifetime
// shrinks away; a soft landing can also let it drop through the ground. Every activation starts it
// afresh, so pooled copies are reused as they are.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace gameplay {

class ShellCasing : public engine::Behaviour {
  LANTERN_OBJECT(ShellCasing, engine::Behaviour)

  static constexpr float kSettleCheckShare = 0.25f;  // of LifeTime
  static constexpr float kRemovalGrace = 0.5f;       // seconds of shrinking before removal
  static constexpr float kShrinkRate = 0.2f;         // per sixtieth of a second
  static constexpr float kMaxAngularVelocity = 100;
  static constexpr float kHardImpactSpeed = 2;
  static constexpr float kBounceSpin = 0.15f;
  static constexpr float kUprightPitch = 270;
  static constexpr float kUprightTolerance = 55;
  static constexpr float kGroundProbeLength = 1;
  static constexpr float kStandRate = 0.05f;     // times game time, per sixtieth of a second
  static constexpr float kLevelOutRate = 0.005f;

  // The resting motion chosen once the shell has come down.
  enum class SettleAction { None, Stand, LevelOut };

  float LifeTime = 10;
  float KeepChance = 1;  // on a soft landing, a draw above it drops the shell through the ground
  std::vector<engine::Ref<engine::AudioClip>> BounceSounds;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Chooses the resting motion; leaves none while the shell is not over level ground yet.
  void Settle();

  SettleAction CurrentSettleAction() const { return settle_; }
  float RemovalTime() const { return removal_time_; }

 private:
  void Stand();
  void LevelOut();

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<engine::Collider> collider_;
  SettleAction settle_ = SettleAction::None;
  float removal_time_ = 0;
  float settle_check_time_ = 0;
};

}  // namespace gameplay
