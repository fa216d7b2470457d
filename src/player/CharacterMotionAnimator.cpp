/*
 * Runs both movement modes from one Update, each step returning at once unless MotionMode is its
 * own. The body step sets the rigid body's velocity from the axes, snaps the body to the ground
 * found by a ray and adds extra gravity. The walker step turns raw axes into a camera-relative
 * target, eases heading and speed toward it and moves the controller; the collision flags of that
 * move decide whether the next frame counts as grounded.
 */
#include "player/CharacterMotionAnimator.h"

#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "progress/flashlight/FlashlightController.h"
#include "progress/saved/KeyBindingsController.h"

#include <algorithm>

namespace player {

using engine::CollisionFlags;
using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

bool TouchedGround(CollisionFlags flags) { return engine::Any(flags & CollisionFlags::Below); }

// Drops the vertical part and rescales, so a pitched camera still gives a full-length ground
// direction: (0, -0.6, 0.8) becomes (0, 0, 1).
Vector3 Flattened(Vector3 v) {
  v.y = 0;
  return v.normalized();
}

}  // namespace

void CharacterMotionAnimator::Start() {
  if (MotionMode == kWalkerMode) {
    moveDirection = transform()->TransformDirection(Vector3(0, 0, 1));
    ownTransform = transform();
  } else if (MotionMode == kPhysicsBodyMode) {
    // Exactly a capsule: other collider shapes have no height to snap by.
    auto* collider = GetComponent<engine::Collider>();
    capsule = collider && &collider->GetType() == &engine::CapsuleCollider::StaticType()
                  ? static_cast<engine::CapsuleCollider*>(collider)
                  : nullptr;
    grounded = true;
    armsAnimation = ArmsObject ? ArmsObject->GetComponent<engine::Animation>() : nullptr;
  }
}

void CharacterMotionAnimator::Update() {
  BodyStep();
  WalkerStep();
}

bool CharacterMotionAnimator::IsGrounded() const {
  return MotionMode == kWalkerMode && TouchedGround(collisionFlags);
}

engine::Coroutine CharacterMotionAnimator::DelayedArmStep() {
  co_await engine::WaitForSeconds(kDelayedArmStepSeconds);
  // Tested after the wait, since the arms can be gone by then.
  if (armsAnimation) armsAnimation->CrossFade(kArmsWalkLitAnimation);
}

void CharacterMotionAnimator::BodyStep() {
  if (MotionMode != kPhysicsBodyMode || !progress::KeyBindingsController::gameplayActive) return;

  const bool shift = engine::Input::GetKey(engine::KeyCode::LeftShift);
  const bool lit = progress::FlashlightController::lit;
  float speed;
  if (RunByDefault) {
    speed = shift ? BodyWalkSpeed : BodyRunSpeed;
  } else if (shift) {
    speed = BodyRunSpeed;
    // runningPose lets the fade start once per switch instead of every frame. It changes only
    // while the light is on, so a switch made in the dark is caught up when the light comes on.
    if (!runningPose && lit) {
      runningPose = true;
      if (!armsAnimation) return;
      armsAnimation->CrossFade(kArmsRunLitAnimation);
    }
  } else {
    speed = BodyWalkSpeed;
    if (runningPose && lit) {
      runningPose = false;
      if (!armsAnimation) return;
      armsAnimation->CrossFade(kArmsStopAnimation);
      StartCoroutine(kDelayedArmStepName);
    }
  }
  currentSpeed = speed;

  engine::Vector2 input(engine::Input::GetAxis(kHorizontalAxis), engine::Input::GetAxis(kVerticalAxis));
  // Keeps diagonals from being faster: (1, 1) has length 1.41 and shrinks to about (0.71, 0.71),
  // while a partial push is left alone.
  if (input.magnitude() > 1) input = input.normalized();

  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  engine::Transform* own = transform();
  // Strafing is deliberately left at the raw input, not scaled by the speed.
  body->SetVelocity(own->forward() * (input.y * speed) + own->right() * input.x + own->up() * body->velocity().y);

  if (!capsule) return;
  const float height = capsule->height();
  // For a 2-unit capsule the ray is 1.4 units long, which reaches 0.4 below the feet when the
  // position is the capsule's middle.
  std::vector<engine::RaycastHit> hits =
      engine::Physics::RaycastAll(own->position(), -own->up(), height * kGroundRayHeightFactor);
  // The loop below stops at the first solid hit, which is the closest one only when the hits are
  // in order of distance.
  std::sort(hits.begin(), hits.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance() < b.distance(); });

  if (grounded || body->velocity().y < kGroundTestRiseLimit) {
    grounded = false;
    for (const engine::RaycastHit& hit : hits) {
      if (!hit.collider() || hit.collider()->isTrigger()) continue;
      grounded = true;
      // The goal is half a height above the hit, approached by at most GroundSnapSpeed per second:
      // at 5 and a 0.02 s frame, 0.1 units, so small steps are climbed gradually.
      body->SetPosition(Vector3::MoveTowards(body->position(), hit.point() + own->up() * (height * 0.5f),
                                             engine::Time::deltaTime() * GroundSnapSpeed));
      Vector3 velocity = body->velocity();
      velocity.y = 0;
      body->SetVelocity(velocity);
      break;
    }
  }

  // Adds only the surplus over ordinary gravity: a multiplier of 1 adds nothing, 3 adds twice the
  // gravity.
  body->AddForce(engine::Physics::gravity() * (GravityMultiplier - 1));
}

void CharacterMotionAnimator::WalkerStep() {
  if (MotionMode != kWalkerMode) return;
  const float dt = engine::Time::deltaTime();

  if (!progress::KeyBindingsController::gameplayActive) {
    // The controller is not moved in this branch, but the animation and facing code after it still
    // runs if an earlier frame found a controller.
    walkState = 0;
    CrossFadeWalker(IdleClip);
  } else {
    const float h = engine::Input::GetAxisRaw(kHorizontalAxis);
    const float v = engine::Input::GetAxisRaw(kVerticalAxis);
    // Only values below 0.1 count as no input, so pushing left or back refreshes the axes too.
    const bool idleInput = h < 0.1f && v < 0.1f;
    const bool follow = CameraFollowSwitch && CameraFollowSwitch->activeInHierarchy();
    // The stored axes stay as they are while right or forward is pushed and the follow switch is
    // off, so turning the camera then does not bend the path. A needed refresh that finds no main
    // camera ends the frame without a move.
    if ((idleInput || follow) && !RefreshCameraAxes(idleInput, follow)) return;

    const Vector3 target = cameraRight * h + cameraForward * v;
    const bool onGround = TouchedGround(collisionFlags);
    // Heading and speed change only on the ground, so the walker keeps its momentum in the air.
    if (onGround) {
      if (target != Vector3::zero()) {
        // At 500 degrees per second a 0.02 s frame turns by at most 10 degrees. The limit of 1000
        // lets the vector's length follow the target's at once.
        moveDirection = Vector3::RotateTowards(moveDirection, target, TurnSpeed * kDegreesToRadians * dt, 1000);
        if (!(moveSpeed < 0.9f * WalkerSpeed)) moveDirection = moveDirection.normalized();
      }
      // At SpeedSmoothing 10 a 0.02 s frame closes a fifth of the gap to the wanted speed; capping
      // the length at 1 keeps diagonals from being faster.
      moveSpeed = Mathf::Lerp(moveSpeed, Mathf::Min(target.magnitude(), 1.0f) * WalkerSpeed, SpeedSmoothing * dt);
      walkState = 1;
    }

    if (onGround) verticalSpeed = 0;
    else verticalSpeed -= WalkerGravity * dt;

    controller = GetComponent<engine::CharacterController>();
    if (!controller) return;
    collisionFlags = controller->Move((moveDirection * moveSpeed + Vector3(0, verticalSpeed, 0)) * dt);
  }

  if (!controller) return;
  if (WalkerAnimation) {
    const Vector3 velocity = controller->velocity();
    if (velocity.sqrMagnitude() < 0.1f) {
      walkState = 0;
      CrossFadeWalker(IdleClip);
    } else if (walkState == 1) {
      if (WalkClip) {
        if (engine::AnimationState* state = (*WalkerAnimation)[WalkClip->name()])
          state->SetSpeed(Mathf::Clamp(velocity.magnitude(), 0.0f, WalkAnimationSpeedLimit));
      }
      CrossFadeWalker(WalkClip);
    }
  }

  if (TouchedGround(collisionFlags) && ownTransform) ownTransform->SetRotation(engine::Quaternion::LookRotation(moveDirection));
}

void CharacterMotionAnimator::CrossFadeWalker(const engine::Ref<engine::AnimationClip>& clip) {
  if (WalkerAnimation && clip) WalkerAnimation->CrossFade(clip->name());
}

bool CharacterMotionAnimator::RefreshCameraAxes(bool idleInput, bool follow) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  if (idleInput) {
    cameraForward = Flattened(camera->transform()->forward());
    // Forward turned a quarter to the right about y: (0, 0, 1) gives (1, 0, 0).
    cameraRight = Vector3(cameraForward.z, 0, -cameraForward.x);
  }
  if (follow) {
    cameraTransform = camera->transform();
    cameraForward = Flattened(cameraTransform->forward());
  }
  return true;
}

LANTERN_REGISTER(CharacterMotionAnimator) {
  using C = CharacterMotionAnimator;
  LANTERN_FIELD(MotionMode);
  LANTERN_FIELD(RunByDefault);
  LANTERN_FIELD(BodyRunSpeed);
  LANTERN_FIELD(BodyWalkSpeed);
  LANTERN_FIELD(GravityMultiplier);
  LANTERN_FIELD(GroundSnapSpeed);
  LANTERN_FIELD(ArmsObject);
  LANTERN_FIELD(grounded, Private);
  LANTERN_FIELD(currentSpeed, Private);
  LANTERN_FIELD(capsule, Private);
  LANTERN_FIELD(armsAnimation, Private);
  LANTERN_FIELD(runningPose, Private);
  LANTERN_FIELD(CameraFollowSwitch);
  LANTERN_FIELD(WalkerAnimation);
  LANTERN_FIELD(IdleClip);
  LANTERN_FIELD(WalkClip);
  LANTERN_FIELD(WalkAnimationSpeedLimit);
  LANTERN_FIELD(WalkerSpeed);
  LANTERN_FIELD(WalkerGravity);
  LANTERN_FIELD(SpeedSmoothing);
  LANTERN_FIELD(TurnSpeed);
  LANTERN_FIELD(walkState, Private);
  LANTERN_FIELD(moveDirection, Private);
  LANTERN_FIELD(verticalSpeed, Private);
  LANTERN_FIELD(moveSpeed, Private);
  LANTERN_FIELD(collisionFlags, Private);
  LANTERN_FIELD(controller, Private);
  LANTERN_FIELD(cameraTransform, Private);
  LANTERN_FIELD(cameraForward, Private);
  LANTERN_FIELD(ownTransform, Private);
  LANTERN_FIELD(cameraRight, Private);
  LANTERN_CALLABLE(IsGrounded);
  // BodyStep starts the coroutine by this name, so the two must agree.
  t.Method<&C::DelayedArmStep>(C::kDelayedArmStepName);
}

}  // namespace player
