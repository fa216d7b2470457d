#pragma once
// The standard character motor that scenes may put on a character-controller player. Only what
// the game's own scripts touch is here: the flag that lets it take move input.

#include "engine/core/Behaviour.h"

namespace engine {

class CharacterMotor : public Behaviour {
  LANTERN_OBJECT(CharacterMotor, Behaviour)

  // Declared first, as scripts that switch the motor off rely on. While false the motor treats its
  // input move direction as zero.
  bool canControl = true;
};

}  // namespace engine
