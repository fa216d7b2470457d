#pragma once
// Makes its light throb: the intensity swings between a low and a high value on a cosine wave.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace gameplay {

class LightPulse : public engine::Behaviour {
  LANTERN_OBJECT(LightPulse, engine::Behaviour)

  float MinIntensity = 2;
  float MaxIntensity = 5;
  float PulseSpeed = 1;  // radians per second; the wave is back at its top every π / speed seconds

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Light> light_;
};

}  // namespace gameplay
