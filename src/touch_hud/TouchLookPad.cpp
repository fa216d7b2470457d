#include "touch_hud/TouchLookPad.h"

LANTERN_REGISTER(touch_hud::TouchLookPad) {
  t.Field("horizontalSensitivity", &touch_hud::TouchLookPad::horizontalSensitivity);
  t.Field("verticalSensitivity", &touch_hud::TouchLookPad::verticalSensitivity);
}
