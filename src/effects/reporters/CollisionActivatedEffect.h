#pragma once
// A part of an effect that the effect's collision switches: off a delay after it (the default),
// or, with `activateOnCollision`, off from the start and on a delay after it. It can also turn to
// face along the surface normal at each collision.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"

namespace effects {

class CollisionActivatedEffect : public engine::Behaviour {
  LANTERN_OBJECT(CollisionActivatedEffect, engine::Behaviour)

 public:
  bool activateOnCollision = false;
  float switchDelay = 0;
  bool alignToHit = false;

  void Start() override;

 private:
  void OnCollided(engine::Object* sender, const EffectCollisionInfo& info);

  engine::Ref<ProjectileEffectConfig> config_;
};

}  // namespace effects
