/*
 * Registers the light's type, intensity, colour, range and spot angle as reflected fields.
 */
#include "engine/render/Light.h"

namespace engine {

LANTERN_REGISTER(Light) {
  t.Field("type", &Light::type_);
  t.Field("intensity", &Light::intensity_);
  t.Field("color", &Light::color_);
  t.Field("range", &Light::range_);
  t.Field("spotAngle", &Light::spot_angle_);
}

}  // namespace engine
