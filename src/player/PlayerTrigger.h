#pragma once
// Marks the trigger object that the first-person motor keeps around the player's body, so that
// what enters it can tell the player's trigger from other triggers and find the motor.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace player {

class FirstPersonMotor;

class PlayerTrigger : public engine::Behaviour {
  LANTERN_OBJECT(PlayerTrigger, engine::Behaviour)

  engine::Ref<FirstPersonMotor> Motor;
};

}  // namespace player
