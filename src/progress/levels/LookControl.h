#pragma once
// The look control that the exit door takes from the player and hands to its own view: a behaviour
// switched on and off, with two sensitivities that the door sets. Turning the view by the mouse is
// the player's business and not done here; this is the part the level flow switches and writes.

#include "engine/core/SwitchableComponent.h"

namespace progress {

class LookControl : public engine::SwitchableComponent {
  LANTERN_OBJECT(LookControl, engine::SwitchableComponent)

  float sensitivityX = 15.0f;
  float sensitivityY = 15.0f;
};

}  // namespace progress
