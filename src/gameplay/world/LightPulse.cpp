/*
 * Intensity depends on game time alone, so lights with equal settings pulse in step.
 */
#include "gameplay/world/LightPulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace gameplay {

LANTERN_REGISTER(LightPulse) {
  LANTERN_FIELD(light_, Private);
  LANTERN_FIELD(MinIntensity);
  LANTERN_FIELD(MaxIntensity);
  LANTERN_FIELD(PulseSpeed);
}

void LightPulse::Awake() { light_ = GetComponent<engine::Light>(); }

void LightPulse::Update() {
  if (!light_) return;
  // The absolute value folds the wave upward: with the defaults, time 0 gives 5 and π/2 gives 2.
  light_->SetIntensity(MinIntensity +
                       std::fabs(std::cos(engine::Time::time() * PulseSpeed) * (MaxIntensity - MinIntensity)));
}

}  // namespace gameplay
