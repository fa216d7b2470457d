#pragma once
// The standard character motor that scenes may put on a character-controller player. Only what
// the game's own scripts touch is here: the flag that lets it take move input, the top speeds of
// its movement settings (kept as plain fields of the motor) and whether it is in a jump. The
// stand-in moves nothing; a scene or a test sets the jumping state.

#include "engine/core/Behaviour.h"

namespace engine {

class CharacterMotor : public Behaviour {
  LANTERN_OBJECT(CharacterMotor, Behaviour)

  // Declared first, as scripts that switch the motor off rely on. While false the motor treats its
  // input move direction as zero.
  bool canControl = true;
  // Metres per second.
  float maxForwardSpeed = 10.0f;
  float maxSidewaysSpeed = 10.0f;
  float maxBackwardsSpeed = 10.0f;

  bool IsJumping() const { return jumping_; }
  void SetJumping(bool jumping) { jumping_ = jumping; }

 private:
  bool jumping_ = false;
};

}  // namespace engine
