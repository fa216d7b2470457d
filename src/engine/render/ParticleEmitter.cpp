#include "engine/render/ParticleEmitter.h"

namespace engine {

LANTERN_REGISTER(ParticleEmitter) {
  t.Field("emit", &ParticleEmitter::emit_);
  t.Field("minSize", &ParticleEmitter::min_size_);
  t.Field("maxSize", &ParticleEmitter::max_size_);
  t.Field("minEnergy", &ParticleEmitter::min_energy_);
  t.Field("maxEnergy", &ParticleEmitter::max_energy_);
  t.Field("minEmission", &ParticleEmitter::min_emission_);
  t.Field("maxEmission", &ParticleEmitter::max_emission_);
  t.Field("worldVelocity", &ParticleEmitter::world_velocity_);
  t.Field("localVelocity", &ParticleEmitter::local_velocity_);
  t.Field("rndVelocity", &ParticleEmitter::rnd_velocity_);
  t.Field("angularVelocity", &ParticleEmitter::angular_velocity_);
  t.Field("rndAngularVelocity", &ParticleEmitter::rnd_angular_velocity_);
}

}  // namespace engine
