/*
 * Registers the component's one field, the surface index, under its own name.
 */
#include "player/SurfaceIdentifier.h"

namespace player {

LANTERN_REGISTER(SurfaceIdentifier) { LANTERN_FIELD(index); }

}  // namespace player
