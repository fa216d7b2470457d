/*
 * Registers the trigger's motor reference as its one field.
 */
#include "player/PlayerTrigger.h"

#include "player/FirstPersonMotor.h"

namespace player {

LANTERN_REGISTER(PlayerTrigger) { LANTERN_FIELD(Motor); }

}  // namespace player
