#pragma once
// Turns its object about its own forward axis for a while (or for ever), ramping up to speed,
// optionally turning again after each of the effect's collisions.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"

namespace effects {

class EffectSpinner : public engine::Behaviour {
  LANTERN_OBJECT(EffectSpinner, engine::Behaviour)

 public:
  static constexpr const char* kBegin = "Begin";
  // A run time at or below this turns for ever; a ramp at or below its epsilon starts at full speed.
  static constexpr float kForeverEpsilon = 0.0001f;
  static constexpr float kRampEpsilon = 0.001f;

  float speed = 1;  // degrees per second
  float runTime = 1;
  float startDelay = 0;
  float rampUpTime = 0;
  bool restartOnCollision = false;
  engine::Ref<ProjectileEffectConfig> config;

  void Start() override;
  void OnDisable() override;
  void Update() override;
  void Begin() { running_ = true; }

  bool running() const { return running_; }
  float currentSpeed() const { return current_speed_; }

 private:
  void OnCollided(engine::Object* sender, const EffectCollisionInfo& info);

  bool running_ = false;
  float current_speed_ = 0;
  float elapsed_ = 0;
};

}  // namespace effects
