#pragma once
// Puts its object back at its parent's origin when the effect is deactivated, so that a reused
// effect starts from there.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"

namespace effects {

class DeactivationPositionReset : public engine::Behaviour {
  LANTERN_OBJECT(DeactivationPositionReset, engine::Behaviour)

 public:
  engine::Ref<ProjectileEffectConfig> config;

  void Start() override;

 private:
  void OnDeactivated(engine::Object* sender);
};

}  // namespace effects
