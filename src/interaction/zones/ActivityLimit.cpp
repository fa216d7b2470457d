/*
 * Keeps a running budget that Update drains by the frame time while Run is active and refills
 * otherwise, up to maxValue. At zero, Exhaust ends the run and starts a coroutine that switches
 * the effect off again later. Everything depends on the hub found in Start; without one, Update
 * does nothing.
 */
#include "interaction/zones/ActivityLimit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "interaction/zones/EffectBehaviour.h"

#include <algorithm>

namespace interaction {

using engine::Time;

void ActivityLimit::Start() {
  playerHub = engine::Object::FindObjectOfType<framework::PlayerEventHub>();
  currentValue = maxValue;
  // Enabling ran before the hub was known; attach now so the start condition counts from here.
  if (playerHub) playerHub->AttachListener(this);
}

void ActivityLimit::OnEnable() {
  if (playerHub) playerHub->AttachListener(this);
}

void ActivityLimit::OnDisable() {
  if (playerHub) playerHub->DetachListener(this);
}

// This gates a new start only, so a run under way may drain below the minimum. With the default
// values, an emptied budget needs 2 seconds at a refill of 1 per second.
bool ActivityLimit::CanStart_Run() { return currentValue >= minValueToStart; }

void ActivityLimit::Update() {
  if (!playerHub || !playerHub->Run) return;
  const float dt = Time::deltaTime();
  if (!playerHub->Run->IsRunning()) {
    currentValue = std::min(currentValue + dt * refillRate, maxValue);
    return;
  }
  currentValue -= dt;
  if (currentValue > 0) return;
  Exhaust();
}

void ActivityLimit::Exhaust() {
  playerHub->Run->TryEnd(true);
  // The last frame can overshoot, for example 0.01 - 0.02 = -0.01; setting 0 makes the refill
  // after each exhaustion start from the same point.
  currentValue = 0;
  SetEffect(true);
  if (soundSource) {
    if (auto* source = soundSource->GetComponent<engine::AudioSource>()) {
      source->SetClip(exhaustedClip.get());
      source->Play();
    }
  }
  StartCoroutine(EffectRoutine(refillRate));
}

engine::Coroutine ActivityLimit::EffectRoutine(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  SetEffect(false);
}

void ActivityLimit::SetEffect(bool enabled) {
  if (!effectObject) return;
  if (auto* effect = effectObject->GetComponent<EffectBehaviour>()) effect->SetEnabled(enabled);
}

LANTERN_REGISTER(ActivityLimit) {
  LANTERN_FIELD(effectObject);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(exhaustedClip);
  LANTERN_FIELD(maxValue);
  LANTERN_FIELD(refillRate);
  LANTERN_FIELD(minValueToStart);
  LANTERN_FIELD(playerHub);
  LANTERN_FIELD(currentValue);
  LANTERN_CALLABLE(CanStart_Run);
}

}  // namespace interaction
