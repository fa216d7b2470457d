#pragma once
// Pulses the local scale of its own object once along a quarter sine: mode 0 grows it from zero to
// `maxScale` times its start scale, modes 1 and 5 shrink it from there to zero (mode 5 only after
// the effect's collision). A pulse lasts about `period` × π / 2 seconds.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace effects {

class ScaleFader : public engine::Behaviour {
  LANTERN_OBJECT(ScaleFader, engine::Behaviour)

 public:
  static constexpr int kGrow = 0;
  static constexpr int kShrink = 1;
  static constexpr int kShrinkAfterCollision = 5;

  int scaleMode = 0;
  float period = 1;
  float maxScale = 2;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  bool active() const { return active_; }

 private:
  void OnCollided(engine::Object* sender, const EffectCollisionInfo& info);

  engine::Ref<ProjectileEffectConfig> config_;
  engine::Vector3 start_scale_;
  float start_time_ = 0;
  float previous_sine_ = 0;
  bool reset_clock_ = true;
  bool active_ = true;
  bool started_ = false;
  bool collided_ = false;
};

}  // namespace effects
