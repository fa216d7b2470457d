/*
 * Computes a live particle count from timestamps instead of simulating particles. Enabling,
 * disabling and SetEmit all lead to Begin or End, which record when emission started and stopped.
 * particleCount() then measures how much of that span is still within one particle lifetime of
 * now.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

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

void ParticleEmitter::SetEmit(bool v) {
  emit_ = v;
  if (v && gameObject() && gameObject()->activeInHierarchy()) Begin();
  if (!v) End();
}

void ParticleEmitter::LifecycleEnable() {
  if (emit_) Begin();
}

void ParticleEmitter::LifecycleDisable() { End(); }

void ParticleEmitter::Begin() {
  // A repeated start must not move emit_start_, or particles already counted would vanish.
  if (emitting_) return;
  emitting_ = emitted_ = true;
  emit_start_ = Time::time();
}

void ParticleEmitter::End() {
  if (!emitting_) return;
  emitting_ = false;
  emit_stop_ = Time::time();
}

int ParticleEmitter::particleCount() const {
  if (!emitted_) return 0;
  const float now = Time::time();
  // Only emission from the last max_energy_ seconds still lives: started at 0, now 10, energy 3
  // and rate 50 give (10 - 7) * 50 = 150.
  const float from = std::max(emit_start_, now - max_energy_);
  const float to = emitting_ ? now : std::min(emit_stop_, now);
  // Equal ends are let through while emitting, because in the starting frame both equal now.
  if (to <= from && !(emitting_ && to == from)) return 0;
  // A running emitter shows its first particle at once.
  return std::max(emitting_ ? 1 : 0, static_cast<int>(std::ceil((to - from) * min_emission_)));
}

}  // namespace engine
