#include "player/PlayerTrigger.h"

#include "player/FirstPersonMotor.h"

namespace player {

LANTERN_REGISTER(PlayerTrigger) { t.Field("Motor", &PlayerTrigger::Motor); }

}  // namespace player
