#pragma once
// Puts its object at each of the effect's hit points, drawn back toward the effect by
// `backOffset`, and at the world origin while the effect is off.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"

namespace effects {

class EffectHitPointPlacer : public engine::Behaviour {
  LANTERN_OBJECT(EffectHitPointPlacer, engine::Behaviour)

 public:
  float backOffset = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCollided(engine::Object* sender, const EffectCollisionInfo& info);

  engine::Ref<ProjectileEffectConfig> config_;
  engine::Ref<engine::Transform> config_transform_;
  bool subscribed_ = false;
};

}  // namespace effects
