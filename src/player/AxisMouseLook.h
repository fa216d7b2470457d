#pragma once
// Turns its object about one of its own axes by the vertical mouse movement, whichever axis is
// chosen.

#include "engine/core/Behaviour.h"

namespace player {

class AxisMouseLook : public engine::Behaviour {
  LANTERN_OBJECT(AxisMouseLook, engine::Behaviour)

  static constexpr const char* kMouseAxis = "Mouse Y";

  float TurnRate = 5;  // degrees per unit of mouse axis
  // 0 about x, 1 about y, 2 about z; any other value turns nothing.
  int RotationAxis = 0;

  void Update() override;
};

}  // namespace player
