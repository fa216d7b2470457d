/*
 * Two independent ways of driving a Light's intensity. LightFadeOut fixes a linear rate in Start
 * and subtracts from its own copy of the intensity each frame, so changes made to the light
 * elsewhere are overwritten during the fade. The flicker is a coroutine that loops without end.
 */
#include "interaction/ambient/LightEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "interaction/Required.h"

#include <cmath>

namespace interaction {

using engine::Random;

void LightFadeOut::Start() {
  light_ = GetComponent<engine::Light>();
  if (!light_) {
    engine::Object::Destroy(this);
    return;
  }
  currentIntensity = light_->intensity();
  // A negative time counts as its magnitude; its sign would otherwise make the light brighten.
  fadeTime = std::fabs(fadeTime);
  // Intensity 3 over 2 s falls by 1.5 per second; the zero case avoids a division by zero.
  fadeRate = fadeTime == 0 ? currentIntensity : currentIntensity / fadeTime;
}

void LightFadeOut::Update() {
  // The frame that uses up the delay still returns, so fading starts one frame later.
  if (delay > 0) {
    delay -= engine::Time::deltaTime();
    return;
  }
  if (currentIntensity <= 0 || !light_) return;
  currentIntensity -= fadeRate * engine::Time::deltaTime();
  light_->SetIntensity(currentIntensity);
}

void LightIntensityFlicker::Start() { StartCoroutine(Flicker()); }

engine::Coroutine LightIntensityFlicker::Flicker() {
  for (;;) {
    engine::Light& light = Required(GetComponent<engine::Light>());
    light.SetEnabled(true);
    light.SetIntensity(Random::Range(minIntensity, maxIntensity));
    co_await engine::WaitForSeconds(Random::Range(minWait, maxWait));
    // Looked up again, so no reference is held across the wait.
    Required(GetComponent<engine::Light>()).SetEnabled(false);
    co_await engine::WaitForSeconds(Random::Range(minWait, maxWait));
  }
}

LANTERN_REGISTER(LightFadeOut) {
  LANTERN_FIELD(delay);
  LANTERN_FIELD(fadeTime);
  LANTERN_FIELD(fadeRate);
  LANTERN_FIELD(currentIntensity);
}

LANTERN_REGISTER(LightIntensityFlicker) {
  LANTERN_FIELD(minWait);
  LANTERN_FIELD(maxWait);
  LANTERN_FIELD(minIntensity);
  LANTERN_FIELD(maxIntensity);
}

LANTERN_REGISTER(LightIntensityFlickerB) {}

}  // namespace interaction
