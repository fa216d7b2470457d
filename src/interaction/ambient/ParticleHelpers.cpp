/*
 * Three independent components that read or change the ParticleEmitter found on their object. The
 * scaler acts once, the stop timer waits in a coroutine, and the fade runs a small timeline in
 * Update from rates saved in Start.
 */
#include "interaction/ambient/ParticleHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "interaction/Required.h"

#include <algorithm>

namespace interaction {

using engine::ParticleEmitter;

// Multiplies the emitter's current values, so a second run would compound the scale. Emission
// rates are left alone.
void ParticleEmitterScaler::Start() {
  ParticleEmitter& e = Required(GetComponent<ParticleEmitter>());
  e.SetMinSize(e.minSize() * scale);
  e.SetMaxSize(e.maxSize() * scale);
  e.SetWorldVelocity(e.worldVelocity() * scale);
  e.SetLocalVelocity(e.localVelocity() * scale);
  e.SetRndVelocity(e.rndVelocity() * scale);
  e.SetAngularVelocity(e.angularVelocity() * scale);
  e.SetRndAngularVelocity(e.rndAngularVelocity() * scale);
}

void DelayedEmissionFade::Start() {
  ParticleEmitter& e = Required(GetComponent<ParticleEmitter>());
  // The fade multiplies these saved rates; scaling the current ones each frame would compound.
  baseMinEmission = e.minEmission();
  baseMaxEmission = e.maxEmission();
  e.SetEmit(false);
}

void DelayedEmissionFade::Update() {
  ParticleEmitter& e = Required(GetComponent<ParticleEmitter>());
  // One countdown serves both phases by running below zero. With delay 2 and duration 3, emission
  // starts after 2 s and the fade begins after 5 s, when `delay` reaches -3.
  if (delay + duration > 0) delay -= engine::Time::deltaTime();
  if (delay <= 0 && !e.emit()) e.SetEmit(true);
  if (delay + duration > 0) return;
  e.SetMinEmission(fadeFactor * baseMinEmission);
  e.SetMaxEmission(fadeFactor * baseMaxEmission);
  fadeFactor = std::max(0.0f, fadeFactor - engine::Time::deltaTime());
}

void EmissionStopTimer::Start() { StartCoroutine(StopLater()); }

engine::Coroutine EmissionStopTimer::StopLater() {
  co_await engine::WaitForSeconds(delay);
  Required(GetComponent<ParticleEmitter>()).SetEmit(false);
}

LANTERN_REGISTER(ParticleEmitterScaler) { LANTERN_FIELD(scale); }

LANTERN_REGISTER(DelayedEmissionFade) {
  LANTERN_FIELD(delay);
  LANTERN_FIELD(duration);
  LANTERN_FIELD(fadeFactor);
  LANTERN_FIELD(baseMinEmission);
  LANTERN_FIELD(baseMaxEmission);
}

LANTERN_REGISTER(EmissionStopTimer) { LANTERN_FIELD(delay); }

}  // namespace interaction
