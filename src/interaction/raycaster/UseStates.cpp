/*
 * Registers both use states, with `usable` as the one scene-set field.
 */
#include "interaction/raycaster/UseStates.h"

namespace interaction {

LANTERN_REGISTER(UseStateA) { LANTERN_FIELD(usable); }

LANTERN_REGISTER(UseMarker) {}

}  // namespace interaction
