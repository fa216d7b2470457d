#pragma once
// Adjustments of the legacy particle emitter on the component's own object: a one-off scale of
// its sizes and velocities, a delayed start with a fade of the emission after a while, and a timed
// stop. Each expects an emitter on its object.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/render/ParticleEmitter.h"

namespace interaction {

class ParticleEmitterScaler : public engine::Behaviour {
  LANTERN_OBJECT(ParticleEmitterScaler, engine::Behaviour)

  float scale = 1.0f;

  void Start() override;
};

// Silent for `delay`, at the emitter's own rates for `duration`, then its rates fall to 0 over a
// second (emission stays on).
class DelayedEmissionFade : public engine::Behaviour {
  LANTERN_OBJECT(DelayedEmissionFade, engine::Behaviour)

  float delay = 0;
  float duration = 0;
  float fadeFactor = 1.0f;
  float baseMinEmission = 0;
  float baseMaxEmission = 0;

  void Start() override;
  void Update() override;
};

class EmissionStopTimer : public engine::Behaviour {
  LANTERN_OBJECT(EmissionStopTimer, engine::Behaviour)

  float delay = 0;

  void Start() override;

 private:
  engine::Coroutine StopLater();
};

}  // namespace interaction
