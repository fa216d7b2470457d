#pragma once
// The legacy particle emitter: how many particles it would make, how big, how long they live and
// how they move. Headless it emits nothing; the scene's effects scripts scale and switch its
// settings, and a clock (scaled time) tells how many particles it would have alive: it emits
// `minEmission` a second while enabled with `emit` on, each particle living `maxEnergy` seconds.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleEmitter : public Component {
  LANTERN_OBJECT(ParticleEmitter, Component)

  bool emit() const { return emit_; }
  void SetEmit(bool v);
  // Whether it has emitted at all since it was made.
  bool emitted() const { return emitted_; }
  int particleCount() const;
  float minSize() const { return min_size_; }
  void SetMinSize(float v) { min_size_ = v; }
  float maxSize() const { return max_size_; }
  void SetMaxSize(float v) { max_size_ = v; }
  // Seconds a particle lives.
  float minEnergy() const { return min_energy_; }
  void SetMinEnergy(float v) { min_energy_ = v; }
  float maxEnergy() const { return max_energy_; }
  void SetMaxEnergy(float v) { max_energy_ = v; }
  // Particles per second.
  float minEmission() const { return min_emission_; }
  void SetMinEmission(float v) { min_emission_ = v; }
  float maxEmission() const { return max_emission_; }
  void SetMaxEmission(float v) { max_emission_ = v; }
  Vector3 worldVelocity() const { return world_velocity_; }
  void SetWorldVelocity(const Vector3& v) { world_velocity_ = v; }
  Vector3 localVelocity() const { return local_velocity_; }
  void SetLocalVelocity(const Vector3& v) { local_velocity_ = v; }
  Vector3 rndVelocity() const { return rnd_velocity_; }
  void SetRndVelocity(const Vector3& v) { rnd_velocity_ = v; }
  // Degrees per second.
  float angularVelocity() const { return angular_velocity_; }
  void SetAngularVelocity(float v) { angular_velocity_ = v; }
  float rndAngularVelocity() const { return rnd_angular_velocity_; }
  void SetRndAngularVelocity(float v) { rnd_angular_velocity_ = v; }

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;

 private:
  void Begin();
  void End();

  bool emit_ = true;
  bool emitting_ = false;
  bool emitted_ = false;
  float emit_start_ = 0;
  float emit_stop_ = 0;
  float min_size_ = 0.1f;
  float max_size_ = 0.1f;
  float min_energy_ = 3.0f;
  float max_energy_ = 3.0f;
  float min_emission_ = 50.0f;
  float max_emission_ = 50.0f;
  Vector3 world_velocity_;
  Vector3 local_velocity_;
  Vector3 rnd_velocity_;
  float angular_velocity_ = 0;
  float rnd_angular_velocity_ = 0;
};

}  // namespace engine
