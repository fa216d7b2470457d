#pragma once
// Plays and stops the effect's particle systems, with their emission, as the effect's
// `effectActive` switch goes on and off.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace effects {

class ParticleEmissionFader : public engine::Behaviour {
  LANTERN_OBJECT(ParticleEmissionFader, engine::Behaviour)

 public:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<ProjectileEffectConfig> config_;
  std::vector<engine::Ref<engine::ParticleSystem>> systems_;
  bool last_active_ = false;
};

}  // namespace effects
