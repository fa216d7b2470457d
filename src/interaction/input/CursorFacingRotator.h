#pragma once
// Turns its object to point at the mouse pointer on screen while the object is dragged with the
// pointer: the screen direction from the object to the pointer becomes a turn about the local x
// axis, with the object's y turned a quarter.

#include "engine/core/Behaviour.h"

namespace interaction {

class CursorFacingRotator : public engine::Behaviour {
  LANTERN_OBJECT(CursorFacingRotator, engine::Behaviour)

  // Runs on the engine's pointer-drag message; without a main camera it ends with the engine's
  // null-reference error.
  void Turn();
};

}  // namespace interaction
