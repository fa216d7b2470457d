#pragma once
// A player body on the engine's character controller: sizes it for standing and crouching, moves
// it on the hub's Move message and answers the hub's Radius, Height, StepOffset and SlopeLimit.
// The ladder and the camera reach the controller through Controller().

#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerMotor.h"

namespace player {

class CharacterControllerMotor : public PlayerMotor {
  LANTERN_OBJECT(CharacterControllerMotor, player::PlayerMotor)

  // The controller on the motor's object, looked up again while missing; null when there is none.
  engine::CharacterController* Controller();

  void InitCollider() override;
  void RefreshCollider() override;

  float OnGet_Radius();
  float OnGet_Height();
  float OnGet_StepOffset();
  float OnGet_SlopeLimit();  // degrees
  // A disabled controller ignores the move.
  void OnMessage_Move(engine::Vector3 displacement);

 private:
  engine::Ref<engine::CharacterController> controller_;
};

}  // namespace player
