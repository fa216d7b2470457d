/*
 * Adapts a character controller to the motor's sizing hooks and to the hub's queries and moves,
 * with Controller() as the single way to reach it. When there is no controller, sizing and moves
 * do nothing and the queries answer 0. InitCollider captures the standing size that
 * RefreshCollider restores or scales, so it has to run first.
 */
#include "player/CharacterControllerMotor.h"

#include "engine/core/GameObject.h"

namespace player {

engine::CharacterController* CharacterControllerMotor::Controller() {
  if (!controller_) controller_ = gameObject()->GetComponent<engine::CharacterController>();
  return controller_.get();
}

void CharacterControllerMotor::InitCollider() {
  engine::CharacterController* controller = Controller();
  if (controller == nullptr) return;
  // The radius set below is taken from the height captured here: 2 units tall gives a radius of
  // 0.5.
  CaptureStandingSize(controller->height());
  controller->SetCenter(standing_centre_);
  // The radius follows the height: what the scene set is replaced.
  controller->SetRadius(standing_height_ * 0.25f);
}

void CharacterControllerMotor::RefreshCollider() {
  engine::CharacterController* controller = Controller();
  if (controller == nullptr) return;
  if (UseStandingSize()) {
    controller->SetHeight(standing_height_);
    controller->SetCenter(standing_centre_);
  } else {
    // The centre shrinks with the height so that the feet stay level: a height of 1.8 centred at
    // 0.9 crouches, at factor 0.5, to 0.9 centred at 0.45, still starting at 0.
    controller->SetHeight(CrouchHeightFactor * standing_height_);
    controller->SetCenter(standing_centre_ * CrouchHeightFactor);
  }
}

float CharacterControllerMotor::OnGet_Radius() {
  engine::CharacterController* controller = Controller();
  return controller == nullptr ? 0.0f : controller->radius();
}

float CharacterControllerMotor::OnGet_Height() {
  engine::CharacterController* controller = Controller();
  return controller == nullptr ? 0.0f : controller->height();
}

float CharacterControllerMotor::OnGet_StepOffset() {
  engine::CharacterController* controller = Controller();
  return controller == nullptr ? 0.0f : controller->stepOffset();
}

float CharacterControllerMotor::OnGet_SlopeLimit() {
  engine::CharacterController* controller = Controller();
  return controller == nullptr ? 0.0f : controller->slopeLimit();
}

void CharacterControllerMotor::OnMessage_Move(engine::Vector3 displacement) {
  engine::CharacterController* controller = Controller();
  if (controller != nullptr && controller->enabled()) controller->Move(displacement);
}

LANTERN_REGISTER(CharacterControllerMotor) {
  LANTERN_CALLABLE(OnGet_Radius);
  LANTERN_CALLABLE(OnGet_Height);
  LANTERN_CALLABLE(OnGet_StepOffset);
  LANTERN_CALLABLE(OnGet_SlopeLimit);
  LANTERN_CALLABLE(OnMessage_Move);
}

}  // namespace player
