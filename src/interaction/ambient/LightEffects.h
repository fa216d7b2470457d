#pragma once
// Ambient effects on the Light of their own object. LightFadeOut dims it to nothing after a delay
// (over one second when `fadeTime` is 0); LightIntensityFlicker switches it on and off at random
// short intervals with a random brightness each time it comes on.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace interaction {

class LightFadeOut : public engine::Behaviour {
  LANTERN_OBJECT(LightFadeOut, engine::Behaviour)

  float delay = 0;
  float fadeTime = 0;
  float fadeRate = 0;
  float currentIntensity = 0;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Light> light_;
};

class LightIntensityFlicker : public engine::Behaviour {
  LANTERN_OBJECT(LightIntensityFlicker, engine::Behaviour)

  float minWait = 0.01f;
  float maxWait = 0.1f;
  float minIntensity = 0;
  float maxIntensity = 1.0f;

  void Start() override;

 private:
  engine::Coroutine Flicker();
};

// The second scene name of the flicker.
class LightIntensityFlickerB : public LightIntensityFlicker {
  LANTERN_OBJECT(LightIntensityFlickerB, LightIntensityFlicker)
};

}  // namespace interaction
