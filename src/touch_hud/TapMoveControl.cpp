/*
 * Sorts touches into steering, pinching or twisting and walks the body toward a point found by a
 * ray cast. Update copies the frame's touches, advances gestureState, applies a two-finger gesture
 * and ends in MoveCharacter, so walking and gravity go on in every state. A first finger leads
 * either to steering or to the two-finger states, and once a gesture has begun, only a frame
 * without touches returns it to kIdle. Twisting changes just targetYaw; LateUpdate then eases the
 * camera pivot toward it.
 */
#include "touch_hud/TapMoveControl.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "touch_hud/StickMover.h"

#include <algorithm>
#include <cmath>

namespace touch_hud {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

LANTERN_REGISTER(TapMoveControl) {
  LANTERN_FIELD(cameraObject);
  LANTERN_FIELD(cameraPivot);
  LANTERN_FIELD(jumpButton);
  LANTERN_FIELD(speed);
  LANTERN_FIELD(jumpSpeed);
  LANTERN_FIELD(airControlFactor);
  LANTERN_FIELD(minimumMoveDistance);
  LANTERN_FIELD(moveDelay);
  LANTERN_FIELD(zoomEnabled);
  LANTERN_FIELD(zoomThreshold);
  LANTERN_FIELD(zoomRate);
  LANTERN_FIELD(rotateEnabled);
  LANTERN_FIELD(rotateThreshold);
  LANTERN_FIELD(moveTarget);
  LANTERN_FIELD(isMoving);
  LANTERN_FIELD(targetYaw);
  LANTERN_FIELD(velocity);
  LANTERN_FIELD(gestureState);
  LANTERN_FIELD(firstTouchTime);
  t.Method<&TapMoveControl::EndControl>(StickMover::kEndControlMessage);
}

namespace {

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
// Ended counts, so a finger's last position is still used in the frame it lifts; Began and
// Canceled do not.
bool Tracked(const Touch& t) {
  return t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary || t.phase == TouchPhase::Ended;
}

}  // namespace

void TapMoveControl::Start() {
  ownTransform = transform();
  zoomCamera = cameraObject->GetComponent<ClipAvoidingZoom>();
  viewCamera = cameraObject->GetComponent<engine::Camera>();
  controller = GetComponent<engine::CharacterController>();
  ResetGesture();
  if (engine::GameObject* spawn = engine::GameObject::Find(StickMover::kSpawnObjectName))
    ownTransform->SetPosition(spawn->transform()->position());
}

void TapMoveControl::ResetGesture() {
  gestureState = kIdle;
  gestureFingers = {-1, -1};
}

void TapMoveControl::EndControl() { SetEnabled(false); }

void TapMoveControl::Update() {
  touches_ = engine::Input::touches();
  if (touches_.empty()) {
    // An earlier target stays in force, so the body keeps walking after the finger lifts.
    ResetGesture();
    MoveCharacter();
    return;
  }
  const float now = engine::Time::time();
  const int frame = engine::Time::frameCount();
  if (gestureState == kIdle) {
    auto live = std::find_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !Lifted(t); });
    if (live != touches_.end()) {
      gestureState = kFirstFingerDown;
      firstTouchTime = now;
      gestureFingers[0] = live->fingerId;
      gestureStartPositions[0] = live->position;
      gestureStartFrames[0] = frame;
    }
  } else if (gestureState == kFirstFingerDown) {
    for (const Touch& t : touches_) {
      if (t.phase == TouchPhase::Canceled) continue;
      if (touches_.size() >= 2) {
        if (t.fingerId == gestureFingers[0]) continue;
        gestureState = kTwoFingersDown;
        gestureFingers[1] = t.fingerId;
        gestureStartPositions[1] = t.position;
        gestureStartFrames[1] = frame;
        break;
      }
      // A held finger steers once moveDelay has passed, a quick tap on lifting. Down at 10.0 with
      // a delay of 0.25, it steers after 10.25, or at 10.1 if lifted then; MoveCharacter still
      // sees that Ended touch in this frame.
      if (t.fingerId == gestureFingers[0] && (now > firstTouchTime + moveDelay || t.phase == TouchPhase::Ended))
        gestureState = kSteering;
    }
  } else if (gestureState == kTwoFingersDown) {
    TwoFingersDown(touches_);
  }
  // Tested after the chain above, so a gesture recognised in this frame is already applied in it.
  if (gestureState == kPinching || gestureState == kTwisting) ApplyGesture(touches_);
  MoveCharacter();
}

void TapMoveControl::TwoFingersDown(const std::vector<Touch>& touches) {
  const int frame = engine::Time::frameCount();
  const Touch* first = nullptr;
  const Touch* second = nullptr;
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      if (t.fingerId == gestureFingers[0] && gestureStartFrames[0] == frame) {
        first = &t;
      } else if (t.fingerId != gestureFingers[0] && t.fingerId != gestureFingers[1]) {
        gestureFingers[1] = t.fingerId;
        second = &t;
      }
    } else if (Tracked(t)) {
      if (t.fingerId == gestureFingers[0]) first = &t;
      else if (t.fingerId == gestureFingers[1]) second = &t;
    }
  }
  // Without the first finger there is no pair to measure, so all fingers must lift before a new
  // gesture. A missing second finger only leaves the state as it is.
  if (first == nullptr) {
    gestureState = kWaitingForRelease;
    return;
  }
  if (second == nullptr) return;
  const Vector2 initial = gestureStartPositions[1] - gestureStartPositions[0];
  const Vector2 current = second->position - first->position;
  const float dot = Vector2::Dot(initial.normalized(), current.normalized());
  // Twist is tested first and wins when both thresholds are passed. With rotateThreshold 1, a line
  // going from (100, 0) to (100, 3) has turned about 1.7 degrees and twists; one going to (130, 0)
  // has not turned, and its growth of 30 is held against zoomThreshold. The bounds on dot keep
  // rounding from taking acos out of its domain.
  if (dot < 1 && std::acos(std::max(dot, -1.0f)) > rotateThreshold * engine::Mathf::PI / 180)
    gestureState = kTwisting;
  else if (std::fabs(initial.magnitude() - current.magnitude()) > zoomThreshold)
    gestureState = kPinching;
}

void TapMoveControl::ApplyGesture(const std::vector<Touch>& touches) {
  const Touch* first = nullptr;
  const Touch* second = nullptr;
  for (const Touch& t : touches) {
    if (!Tracked(t)) continue;
    if (t.fingerId == gestureFingers[0]) first = &t;
    else if (t.fingerId == gestureFingers[1]) second = &t;
  }
  if (first == nullptr)
    gestureState = kWaitingForRelease;
  else if (second != nullptr)
    ApplyTwoFingerGesture(*first, *second);
}

void TapMoveControl::ApplyTwoFingerGesture(const Touch& a, const Touch& b) {
  const Vector2 current = b.position - a.position;
  // Subtracting each finger's delta rebuilds the line between them as it was before this movement.
  const Vector2 previous = (b.position - b.deltaPosition) - (a.position - a.deltaPosition);
  if (rotateEnabled && gestureState == kTwisting) {
    const float k = Vector2::Dot(current.normalized(), previous.normalized());
    if (k < 1) {
      const Vector3 turn = Vector3::Cross(Vector3(current.x, current.y, 0), Vector3(previous.x, previous.y, 0)).normalized();
      // turn.z carries the sign. A line turning from (100, 0) to (0, 100) has k = 0 and turn.z =
      // -1, so a yaw of 30 becomes -60 and wraps to 300. A step is at most 180 degrees, so one
      // correction is enough.
      targetYaw += std::acos(std::max(k, -1.0f)) * engine::Mathf::Rad2Deg * turn.z;
      if (targetYaw < 0)
        targetYaw += 360;
      else if (targetYaw > 360)
        targetYaw -= 360;
    }
  }
  if (zoomEnabled && gestureState == kPinching)
    zoomCamera->zoom += (current.magnitude() - previous.magnitude()) * zoomRate * engine::Time::deltaTime();
}

void TapMoveControl::MoveCharacter() {
  const float dt = engine::Time::deltaTime();
  const Vector3 gravity = engine::Physics::gravity();
  if (touches_.size() == 1 && gestureState == kSteering) {
    const Touch& touch = touches_.front();
    const Vector3 screen(touch.position.x, touch.position.y, 0);
    // A touch on the button sets no walking target, not even in the air, where it cannot jump
    // either.
    const bool onJumpButton = jumpButton && jumpButton->HitTest(screen);
    if (controller->isGrounded() && onJumpButton) {
      const Vector3 carried = controller->velocity();
      velocity = Vector3(carried.x, jumpSpeed, carried.z);
    } else if (!onJumpButton && touch.phase != TouchPhase::Began) {
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(viewCamera->ScreenPointToRay(screen), hit)) {
        if (Vector3::Distance(hit.point(), ownTransform->position()) > minimumMoveDistance) moveTarget = hit.point();
        isMoving = true;
      }
    }
  }
  Vector3 movement;
  if (isMoving) {
    // Height is ignored. A target 5 units away gives a velocity of length speed, one 0.6 away a
    // velocity of 0.6 for this last frame.
    movement = moveTarget - ownTransform->position();
    movement.y = 0;
    // Within the last unit, one step of what remains, and the walk is over.
    if (movement.magnitude() < kLastStepDistance)
      isMoving = false;
    else
      movement = movement.normalized() * speed;
  }
  if (!controller->isGrounded()) {
    velocity.y += gravity.y * dt;
    movement.x *= airControlFactor;
    movement.z *= airControlFactor;
  }
  controller->Move((movement + velocity + gravity) * dt);
  if (controller->isGrounded()) velocity = Vector3();
  TurnToMovement();
}

void TapMoveControl::TurnToMovement() {
  Vector3 horizontal = controller->velocity();
  horizontal.y = 0;
  if (horizontal.magnitude() > StickMover::kTurnToMovementSpeed) ownTransform->SetForward(horizontal.normalized());
}

void TapMoveControl::LateUpdate() {
  Vector3 euler = cameraPivot->eulerAngles();
  // SmoothDampAngle takes the short way round, from 350 to 10 through 20 degrees, so the wrap in
  // ApplyTwoFingerGesture causes no spin. yawVelocity carries the rate between frames.
  euler.y = engine::Mathf::SmoothDampAngle(euler.y, targetYaw, yawVelocity, kPivotSmoothTime);
  cameraPivot->SetEulerAngles(euler);
}

}  // namespace touch_hud
