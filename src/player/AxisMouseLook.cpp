/*
 * Adds a rotation to the object every frame, with no stored angle and no limit.
 */
#include "player/AxisMouseLook.h"

#include "engine/input/Input.h"
#include "engine/core/Transform.h"

namespace player {

void AxisMouseLook::Update() {
  // Negated, so at TurnRate 5 an axis value of 0.5 turns by -2.5 degrees.
  const float a = -(TurnRate * engine::Input::GetAxis(kMouseAxis));
  switch (RotationAxis) {
    case 0: transform()->Rotate(engine::Vector3(a, 0, 0)); break;
    case 1: transform()->Rotate(engine::Vector3(0, a, 0)); break;
    case 2: transform()->Rotate(engine::Vector3(0, 0, a)); break;
    default: break;
  }
}

LANTERN_REGISTER(AxisMouseLook) {
  LANTERN_FIELD(TurnRate);
  LANTERN_FIELD(RotationAxis);
}

}  // namespace player
