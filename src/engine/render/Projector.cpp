/*
 * Registers the projector with its material as the one field.
 */
#include "engine/render/Projector.h"

namespace engine {

LANTERN_REGISTER(Projector) { t.Field("material", &Projector::material_); }

}  // namespace engine
