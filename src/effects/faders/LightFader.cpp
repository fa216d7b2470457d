/*
 * Gives the TimedFader timeline a light to drive, reading its intensity as the full value before
 * the first write changes it.
 */
#include "effects/faders/LightFader.h"

namespace effects {

LANTERN_REGISTER(LightFader) {}

bool LightFader::TakeTarget() {
  light_ = GetComponent<engine::Light>();
  if (!light_) return false;
  full_value_ = light_->intensity();
  return true;
}

void LightFader::WriteTarget(float value) {
  if (engine::Light* l = light_.get()) l->SetIntensity(value);
}

}  // namespace effects
