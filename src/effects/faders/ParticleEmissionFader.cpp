/*
 * Gathers the effect's particle systems once at start, then acts on them only in frames where
 * effectActive differs from the value last seen.
 */
#include "effects/faders/ParticleEmissionFader.h"

#include "engine/core/GameObject.h"

namespace effects {

LANTERN_REGISTER(ParticleEmissionFader) {}

void ParticleEmissionFader::Start() {
  config_ = FindEffectConfig(transform());
  if (!config_) return;
  // The search begins at the config's object, not this one, so systems elsewhere under the effect
  // are included.
  for (engine::ParticleSystem* s : config_->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
    systems_.emplace_back(s);
  // Starting from the present switch state leaves the systems untouched until the first change.
  last_active_ = config_->effectActive;
}

void ParticleEmissionFader::Update() {
  ProjectileEffectConfig* config = config_.get();
  if (config == nullptr) return;
  const bool active = config->effectActive;
  if (active != last_active_) {
    for (auto& ref : systems_) {
      engine::ParticleSystem* s = ref.get();
      if (s == nullptr) continue;
      if (active)
        s->Play(true);
      else
        s->Stop(true);
      s->emission().SetEnabled(active);
    }
  }
  last_active_ = active;
}

}  // namespace effects
