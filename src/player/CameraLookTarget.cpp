/*
 * Registers a marker that carries no fields or callable methods.
 */
#include "player/CameraLookTarget.h"

namespace player {

LANTERN_REGISTER(CameraLookTarget) {}

}  // namespace player
