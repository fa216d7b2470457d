/*
 * Turns joystick values into one character-controller move per frame, with the fixed variant_
 * choosing how movement, jumping and turning behave. Update gets a horizontal velocity from
 * MovementOf, lets TryJump write a launch into velocity while grounded or adds gravity to it in
 * the air, and then moves the body. Ground contact is read again after the move; that reading
 * clears velocity and gates the grounded kinds of turning. Start must run first, because it fills
 * the transform and controller that the rest dereferences.
 */
#include "touch_hud/StickMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace touch_hud {

using engine::Vector2;
using engine::Vector3;

LANTERN_REGISTER(StickMover) {
  LANTERN_FIELD(moveStick);
  LANTERN_FIELD(secondStick);
  LANTERN_FIELD(cameraPivot);
  LANTERN_FIELD(cameraTransform);
  LANTERN_FIELD(speed);
  LANTERN_FIELD(forwardSpeed);
  LANTERN_FIELD(backwardSpeed);
  LANTERN_FIELD(sidestepSpeed);
  LANTERN_FIELD(jumpSpeed);
  LANTERN_FIELD(airControlFactor);
  LANTERN_FIELD(turnSpeed);
  LANTERN_FIELD(tiltUpThreshold);
  LANTERN_FIELD(tiltDownThreshold);
  LANTERN_FIELD(tiltSideThreshold);
  LANTERN_FIELD(pivotVelocity);
  LANTERN_FIELD(velocity);
  LANTERN_FIELD(canJump);
  t.Method<&StickMover::EndControl>(kEndControlMessage);
  LANTERN_CALLABLE(TurnToMovement);
}
LANTERN_REGISTER(CameraRelativeStick) {}
LANTERN_REGISTER(FirstPersonStick) {}
LANTERN_REGISTER(PlayerRelativeStick) {}
LANTERN_REGISTER(SideScrollStick) {}

void StickMover::Start() {
  ownTransform = transform();
  controller = GetComponent<engine::CharacterController>();
  if (engine::GameObject* spawn = engine::GameObject::Find(kSpawnObjectName))
    ownTransform->SetPosition(spawn->transform()->position());
}

Vector3 StickMover::MovementOf(Vector2 stick, Vector3& pivotTarget) const {
  if (variant_.movement == Movement::WorldX)
    return Vector3(1, 0, 0) * stick.x * (stick.x > 0 ? forwardSpeed : backwardSpeed);
  const engine::Transform* frame = variant_.movement == Movement::CameraRelative ? cameraTransform.get() : ownTransform.get();
  // Dropping y and normalizing leaves a level heading; the length comes from the larger stick
  // axis. In the camera frame with speed 5, a stick of (0.3, 0.8) moves at 5 * 0.8 = 4.
  Vector3 direction = frame->TransformDirection(Vector3(stick.x, 0, stick.y));
  direction.y = 0;
  direction = direction.normalized();
  const float x = std::fabs(stick.x), y = std::fabs(stick.y);
  if (variant_.movement == Movement::CameraRelative) return direction * speed * std::max(x, y);
  // The larger axis picks the speed, and a tie counts as sideways. With sidestepSpeed 1, a stick
  // of (0.8, 0.3) moves at 0.8 and asks the pivot for x = -0.4.
  if (x >= y) {
    pivotTarget.x = -0.5f * stick.x;
    return direction * sidestepSpeed * x;
  }
  if (stick.y <= 0) pivotTarget.z = 0.75f * stick.y;
  return direction * y * (stick.y > 0 ? forwardSpeed : backwardSpeed);
}

void StickMover::TryJump() {
  TouchJoystick* jumpStick =
      !secondStick && variant_.secondStickOptional ? moveStick.get() : secondStick.get();
  const Vector3 carried = controller->velocity();
  bool jumps = false;
  switch (variant_.jump) {
    case Jump::ArmedDoubleTap:
    case Jump::ArmedTwoOrMoreTaps:
    case Jump::ArmedTouch: {
      // Only a release rearms the jump, so a stick held down through a landing cannot start
      // another one.
      if (!jumpStick->IsTouched()) canJump = true;
      const int taps = jumpStick->tapCounter;
      const bool asked = variant_.jump == Jump::ArmedDoubleTap       ? taps == 2
                         : variant_.jump == Jump::ArmedTwoOrMoreTaps ? taps >= 2
                                                                     : jumpStick->IsTouched();
      jumps = canJump && asked;
      if (jumps) canJump = false;
      break;
    }
    case Jump::EveryDoubleTapFrame:
      jumps = jumpStick->tapCounter == 2;
      break;
  }
  // Keeps the horizontal speed of the take-off, since in the air the stick adds only its
  // airControlFactor share. Update also adds full gravity to each move, so the body rises only
  // while velocity.y outweighs it.
  if (jumps) velocity = Vector3(carried.x, jumpSpeed, carried.z);
}

Vector2 StickMover::TiltValue() const {
  const Vector3 a = engine::Input::acceleration();
  Vector2 r;
  // With the default thresholds, an a.x of -0.8 gives (0.8 - 0.6) / 0.4 = 0.5, one of -0.2 gives
  // -(0.4 - 0.2) / 0.4 = -0.5, and sizes between 0.4 and 0.6 leave y at 0.
  if (a.z < 0 && a.x < 0) {
    const float t = std::fabs(a.x);
    if (t >= tiltUpThreshold)
      r.y = (t - tiltUpThreshold) / (1 - tiltUpThreshold);
    else if (t <= tiltDownThreshold)
      r.y = -(tiltDownThreshold - t) / tiltDownThreshold;
  }
  if (std::fabs(a.y) >= tiltSideThreshold) r.x = -(a.y - tiltSideThreshold) / (1 - tiltSideThreshold);
  return r;
}

void StickMover::Update() {
  const float dt = engine::Time::deltaTime();
  const Vector3 gravity = engine::Physics::gravity();
  Vector3 pivotTarget;
  Vector3 movement = MovementOf(moveStick->stickValue, pivotTarget);
  if (controller->isGrounded()) {
    TryJump();
  } else {
    velocity.y += gravity.y * dt;
    movement.x *= airControlFactor;
    movement.z *= airControlFactor;
    pivotTarget.z = -0.25f * jumpSpeed;
  }
  // Gravity in full every frame, on top of the carried velocity.
  controller->Move((movement + velocity + gravity) * dt);
  const bool grounded = controller->isGrounded();
  // Landing drops the carried and falling speed, which would otherwise add to the next walking
  // move.
  if (grounded) velocity = Vector3();

  if (variant_.easesPivot) {
    Vector3 local = cameraPivot->localPosition();
    // pivotVelocity holds the damping's rate between frames, so each axis needs its own component.
    local.x = engine::Mathf::SmoothDamp(local.x, pivotTarget.x, pivotVelocity.x, kPivotSideTime);
    local.z = engine::Mathf::SmoothDamp(local.z, pivotTarget.z, pivotVelocity.z, kPivotBackTime);
    cameraPivot->SetLocalPosition(local);
  }
  switch (variant_.turning) {
    case Turning::TowardMovement: {
      TurnToMovement();
      const Vector2 r = Vector2::Scale(secondStick->stickValue, turnSpeed) * dt;
      // Yaw goes around the world's vertical and pitch around the pivot's own x axis, which keeps
      // the two from adding roll.
      cameraPivot->Rotate(Vector3(0, 1, 0), r.x, engine::Space::World);
      cameraPivot->Rotate(Vector3(r.y, 0, 0));
      break;
    }
    case Turning::GroundedPivotAgainst:
    case Turning::GroundedPivotAlong: {
      if (!grounded) break;
      const Vector2 asked = !secondStick && variant_.secondStickOptional ? TiltValue() : secondStick->stickValue;
      const Vector2 r = Vector2::Scale(asked, turnSpeed) * dt;
      ownTransform->Rotate(Vector3(0, 1, 0), r.x, engine::Space::World);
      if (cameraPivot) cameraPivot->Rotate(Vector3(variant_.turning == Turning::GroundedPivotAgainst ? -r.y : r.y, 0, 0));
      break;
    }
    case Turning::None:
      break;
  }
}

void StickMover::TurnToMovement() {
  Vector3 horizontal = controller->velocity();
  horizontal.y = 0;
  // Near standstill there is no usable heading, so the body keeps its last facing.
  if (horizontal.magnitude() > kTurnToMovementSpeed) ownTransform->SetForward(horizontal.normalized());
}

void StickMover::EndControl() {
  moveStick->DisableStick();
  if (secondStick) secondStick->DisableStick();
  SetEnabled(false);
}

}  // namespace touch_hud
