#pragma once
// The on-screen pad that turns a touch's movement into look input. For now it only carries the
// look sensitivity that the menus' sensitivity option writes.

#include "engine/core/Behaviour.h"

namespace touch_hud {

class TouchLookPad : public engine::Behaviour {
  LANTERN_OBJECT(TouchLookPad, engine::Behaviour)

  // Each multiplies the touch's movement on its axis (already scaled by 0.25) into look input.
  float horizontalSensitivity = 0.3f;
  float verticalSensitivity = 0.2f;
};

}  // namespace touch_hud
