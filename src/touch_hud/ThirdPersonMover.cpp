/*
 * Moves a character from the input axes relative to the main camera, with walking, trotting,
 * running, buffered jumps and matching animation. Each Update settles heading and speed, then
 * vertical speed, makes one controller move, animates, and last turns the body and handles
 * landing. On the ground moveDirection and moveSpeed follow the input; in the air they stay frozen
 * and input feeds airVelocity instead. ApplyJumping only launches and sends a message, while
 * OnJumpStarted records the jump in the state that gravity, animation and landing read.
 */
#include "touch_hud/ThirdPersonMover.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace touch_hud {

using engine::Input;
using engine::Time;
using engine::Vector3;

LANTERN_REGISTER(ThirdPersonMover) {
  LANTERN_FIELD(idleClip);
  LANTERN_FIELD(walkClip);
  LANTERN_FIELD(runClip);
  LANTERN_FIELD(jumpPoseClip);
  LANTERN_FIELD(walkAnimationSpeedLimit);
  LANTERN_FIELD(trotAnimationSpeedLimit);
  LANTERN_FIELD(runAnimationSpeedLimit);
  LANTERN_FIELD(jumpAnimationSpeed);
  LANTERN_FIELD(landAnimationSpeed);
  LANTERN_FIELD(animationPlayer);
  LANTERN_FIELD(moveState);
  LANTERN_FIELD(walkSpeed);
  LANTERN_FIELD(trotSpeed);
  LANTERN_FIELD(runSpeed);
  LANTERN_FIELD(airAcceleration);
  LANTERN_FIELD(jumpHeight);
  LANTERN_FIELD(gravity);
  LANTERN_FIELD(speedSmoothing);
  LANTERN_FIELD(turnRate);
  LANTERN_FIELD(trotDelay);
  LANTERN_FIELD(canJump);
  LANTERN_FIELD(jumpRepeatDelay);
  LANTERN_FIELD(jumpBufferTime);
  LANTERN_FIELD(groundedGrace);
  LANTERN_FIELD(cameraLockTime);
  LANTERN_FIELD(moveDirection);
  LANTERN_FIELD(verticalSpeed);
  LANTERN_FIELD(moveSpeed);
  LANTERN_FIELD(collisionFlags);
  LANTERN_FIELD(jumping);
  LANTERN_FIELD(jumpApexReached);
  LANTERN_FIELD(movingBackward);
  LANTERN_FIELD(hasMoveInput);
  LANTERN_FIELD(walkStartTime);
  LANTERN_FIELD(lastJumpPressTime);
  LANTERN_FIELD(lastJumpTime);
  LANTERN_FIELD(jumpStartHeight);
  LANTERN_FIELD(airVelocity);
  LANTERN_FIELD(lastGroundedTime);
  LANTERN_FIELD(controllable);
  LANTERN_CALLABLE(Reset);
  LANTERN_CALLABLE(OnJumpStarted);
}

void ThirdPersonMover::Awake() {
  moveDirection = transform()->forward();
  animationPlayer = GetComponent<engine::Animation>();
  // Only the first gap is logged. Clearing animationPlayer turns Animate off altogether, since
  // that method uses the idle, walk and run clips unchecked.
  const char* missing = !animationPlayer           ? kNoAnimationPlayerText
                        : !idleClip                ? kNoIdleClipText
                        : !walkClip                ? kNoWalkClipText
                        : !runClip                 ? kNoRunClipText
                        : !jumpPoseClip && canJump ? kNoJumpClipText
                                                   : nullptr;
  if (missing) {
    engine::Debug::Log(missing, this);
    animationPlayer = nullptr;
  }
}

void ThirdPersonMover::Reset() { gameObject()->SetTag(kTag); }

bool ThirdPersonMover::HasAxisInput() const {
  return std::fabs(Input::GetAxisRaw(kVerticalAxis)) + std::fabs(Input::GetAxisRaw(kHorizontalAxis)) > 0.5f;
}

bool ThirdPersonMover::WasRecentlyGrounded() const { return Time::time() < lastGroundedTime + groundedGrace; }

void ThirdPersonMover::Update() {
  // Has to come before the input is read, so that an uncontrollable character gets no movement
  // from it in this frame.
  if (!controllable) Input::ResetInputAxes();
  if (Input::GetButtonDown(kJumpButton)) lastJumpPressTime = Time::time();

  UpdateMoveDirection();
  // Gravity goes before jumping because on the ground it sets verticalSpeed to 0, which would wipe
  // out the launch speed.
  ApplyGravity();
  ApplyJumping();

  const Vector3 movement = (moveDirection * moveSpeed + Vector3(0, verticalSpeed, 0) + airVelocity) * Time::deltaTime();
  engine::CharacterController& controller = engine::Required(GetComponent<engine::CharacterController>(), *this);
  collisionFlags = static_cast<int>(controller.Move(movement));

  if (animationPlayer) Animate();

  if (IsOnGround()) {
    transform()->SetRotation(engine::Quaternion::LookRotation(moveDirection));
  } else {
    const Vector3 level(movement.x, 0, movement.z);
    // movement is already a distance for this frame, so the body turns only when it covers more
    // than about 0.03 units level; below that it keeps its facing.
    if (level.sqrMagnitude() > 0.001f) transform()->SetRotation(engine::Quaternion::LookRotation(level));
  }

  if (IsOnGround()) {
    lastGroundedTime = Time::time();
    airVelocity = Vector3::zero();
    // Landing is announced only after a jump; walking off a ledge clears airVelocity without the
    // message.
    if (jumping) {
      jumping = false;
      SendMessage(kLandingMessage, engine::SendMessageOptions::DontRequireReceiver);
    }
  }
}

void ThirdPersonMover::UpdateMoveDirection() {
  // Without a main camera, movement is relative to the world's axes.
  Vector3 forward = Vector3::forward();
  if (engine::Camera* camera = engine::Camera::main()) forward = camera->transform()->forward();
  forward.y = 0;
  forward = forward.normalized();
  // The heading turned a quarter about the vertical: forward (0, 0, 1) gives right (1, 0, 0).
  const Vector3 right(forward.z, 0, -forward.x);

  const float v = Input::GetAxisRaw(kVerticalAxis);
  const float h = Input::GetAxisRaw(kHorizontalAxis);
  movingBackward = v < -0.2f;
  const bool hadMoveInput = hasMoveInput;
  hasMoveInput = std::fabs(h) > 0.1f || std::fabs(v) > 0.1f;
  const Vector3 target = right * h + forward * v;
  const float dt = Time::deltaTime();

  if (!IsOnGround()) {
    if (jumping) cameraLockTime = 0;
    if (hasMoveInput) airVelocity += target.normalized() * dt * airAcceleration;
    return;
  }
  cameraLockTime += dt;
  if (hadMoveInput != hasMoveInput) cameraLockTime = 0;
  if (target != Vector3::zero()) {
    // Slow bodies snap to the new heading, faster ones turn by at most turnRate degrees a second:
    // at 500 and a 0.02 s frame, 10 degrees.
    if (moveSpeed < walkSpeed * 0.9f)
      moveDirection = target.normalized();
    else
      moveDirection = Vector3::RotateTowards(moveDirection, target, turnRate * engine::Mathf::Deg2Rad * dt, 1000)
                          .normalized();
  }
  // Caps the diagonal: input (1, 1) has length 1.41 and would be faster than straight input.
  const float s = std::min(target.magnitude(), 1.0f);
  float wanted;
  if (Input::GetKey(engine::KeyCode::LeftShift) || Input::GetKey(engine::KeyCode::RightShift)) {
    wanted = s * runSpeed;
    moveState = Running;
  } else if (Time::time() - trotDelay > walkStartTime) {
    wanted = s * trotSpeed;
    moveState = Trotting;
  } else {
    wanted = s * walkSpeed;
    moveState = Walking;
  }
  // Closes a share of the gap each frame. With speedSmoothing 10 and 0.02 s the share is 0.2, so
  // from 0 toward 5 the speed goes to 1 and then 1.8.
  moveSpeed = engine::Mathf::Lerp(moveSpeed, wanted, speedSmoothing * dt);
  // Holds the trot timer back until the body is properly walking, so trotDelay counts from there.
  if (moveSpeed < walkSpeed * 0.3f) walkStartTime = Time::time();
}

void ThirdPersonMover::ApplyGravity() {
  if (!controllable) return;
  // Tested before verticalSpeed changes below; the flag keeps the message to one per jump.
  if (jumping && !jumpApexReached && verticalSpeed <= 0) {
    jumpApexReached = true;
    SendMessage(kApexMessage, engine::SendMessageOptions::DontRequireReceiver);
  }
  if (IsOnGround())
    verticalSpeed = 0;
  else
    verticalSpeed -= gravity * Time::deltaTime();
}

void ThirdPersonMover::ApplyJumping() {
  const float now = Time::time();
  if (now < lastJumpTime + jumpRepeatDelay) return;
  if (IsOnGround() && canJump && now < lastJumpPressTime + jumpBufferTime) {
    // The launch speed that just reaches jumpHeight: height 0.5 and gravity 20 give sqrt(20),
    // about 4.47, and 20 / (2 * 20) is 0.5 again.
    verticalSpeed = std::sqrt(2 * jumpHeight * gravity);
    SendMessage(kJumpMessage, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void ThirdPersonMover::OnJumpStarted() {
  jumping = true;
  jumpApexReached = false;
  lastJumpTime = Time::time();
  jumpStartHeight = transform()->position().y;
  // Spends the buffered press, which could otherwise start another jump after a quick landing.
  lastJumpPressTime = -10;
  moveState = Jumping;
}

void ThirdPersonMover::Animate() {
  engine::Animation& player = *animationPlayer;
  auto play = [&](const engine::AnimationClip& clip, float speed, bool clampForever) {
    if (engine::AnimationState* state = player[clip.name()]) {
      state->SetSpeed(speed);
      if (clampForever) state->SetWrapMode(engine::WrapMode::ClampForever);
    }
    player.CrossFade(clip.name());
  };
  if (moveState == Jumping) {
    // After the apex the negated speed plays the pose the other way, and ClampForever holds its
    // end instead of looping.
    if (jumpPoseClip) play(*jumpPoseClip, jumpApexReached ? -landAnimationSpeed : jumpAnimationSpeed, true);
    return;
  }
  const Vector3 velocity = GetComponent<engine::CharacterController>()->velocity();
  const float speed = velocity.magnitude();
  // Below about 0.32 units a second, vertical speed included, the body counts as standing.
  if (velocity.sqrMagnitude() < 0.1f) {
    player.CrossFade(idleClip->name());
  } else if (moveState == Running) {
    play(*runClip, engine::Mathf::Clamp(speed, 0.0f, runAnimationSpeedLimit), false);
  } else if (moveState == Trotting) {
    play(*walkClip, engine::Mathf::Clamp(speed, 0.0f, trotAnimationSpeedLimit), false);
  } else if (moveState == Walking) {
    play(*walkClip, engine::Mathf::Clamp(speed, 0.0f, walkAnimationSpeedLimit), false);
  }
}

}  // namespace touch_hud
