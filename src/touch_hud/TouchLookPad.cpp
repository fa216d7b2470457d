#include "touch_hud/TouchLookPad.h"

LANTERN_REGISTER(touch_hud::TouchLookPad) {
  LANTERN_FIELD(horizontalSensitivity);
  LANTERN_FIELD(verticalSensitivity);
}
