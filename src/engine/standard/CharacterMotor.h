#pragma once
// The standard character motor that scenes may put on a character-controller player. Only what
// the game's own scripts touch is here: the flag that lets it take move input.

#include "engine/core/MonoBehaviour.h"

namespace engine {

class CharacterMotor : public MonoBehaviour {
  LANTERN_OBJECT(CharacterMotor, MonoBehaviour)

  // Declared first, as scripts that switch the motor off rely on. While false the motor treats its
  // input move direction as zero.
  bool canControl = true;
};

}  // namespace engine
