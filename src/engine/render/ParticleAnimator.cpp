/*
 * Checks the emitter beside it on Update and destroys the whole object once its particles have run
 * out.
 */
#include "engine/render/ParticleAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

LANTERN_REGISTER(ParticleAnimator) { t.Field("autodestruct", &ParticleAnimator::autodestruct_); }

void ParticleAnimator::Update() {
  if (!autodestruct_) return;
  ParticleEmitter* emitter = GetComponent<ParticleEmitter>();
  // An emitter that has not started also counts 0, so emitted() keeps its object alive.
  if (emitter && emitter->emitted() && emitter->particleCount() == 0) Object::Destroy(gameObject());
}

}  // namespace engine
