#pragma once
// Puts an impact effect on every collider within the effect's area radius of itself when the
// effect collides: the area-of-effect marks of an explosion.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace effects {

class AreaDamageAttacher : public engine::Behaviour {
  LANTERN_OBJECT(AreaDamageAttacher, engine::Behaviour)

 public:
  engine::Ref<ProjectileEffectConfig> config;
  engine::Ref<engine::GameObject> effectPrefab;

  void Start() override;

 private:
  void OnCollided(engine::Object* sender, const EffectCollisionInfo& info);
};

}  // namespace effects
