#pragma once
// Drive the speed of an animator of the effect: AnimatorSpeedCurve along a curve over the
// component's life (from the first animator above it), AnimatorSpeedFader frozen at each of the
// effect's collisions and thawed at each re-activation.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"

namespace effects {

class AnimatorSpeedCurve : public engine::Behaviour {
  LANTERN_OBJECT(AnimatorSpeedCurve, engine::Behaviour)

 public:
  engine::AnimationCurve speedCurve;
  float duration = 1;

  void Start() override;
  void Update() override;

  engine::Animator* animator() const { return animator_.get(); }

 private:
  engine::Ref<engine::Animator> animator_;
  float original_speed_ = 0;
  float elapsed_ = 0;
};

class AnimatorSpeedFader : public engine::Behaviour {
  LANTERN_OBJECT(AnimatorSpeedFader, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> animator;

  void Start() override;
  void OnEnable() override;

 private:
  void OnCollided(engine::Object* sender, const EffectCollisionInfo& info);

  engine::Ref<ProjectileEffectConfig> config_;
  float original_speed_ = 0;
  bool started_ = false;
};

}  // namespace effects
