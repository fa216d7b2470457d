/*
 * Puts the static lighting values back to their initial defaults whenever the static reset runs.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Statics.h"

namespace engine {

void RenderSettings::Reset() {
  ambient_light_ = kDefaultAmbientLight;
  ambient_intensity_ = 1.0f;
  reflection_intensity_ = 1.0f;
}

LANTERN_STATIC_RESET(RenderSettings) { RenderSettings::Reset(); }

}  // namespace engine
