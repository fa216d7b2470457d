#pragma once
// Drives a character-controller body from the input axes and the jump button: movement relative
// to the main camera with walk, trot and run speeds, smoothed turning, jumps to a height that a
// press shortly before landing still starts, gravity, in-air control, and idle, walk, run and jump
// clips cross-faded on a legacy animation player. ThirdPersonOrbitCamera follows it.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"

namespace touch_hud {

class ThirdPersonMover : public engine::Behaviour {
  LANTERN_OBJECT(ThirdPersonMover, engine::Behaviour)

  static constexpr const char* kVerticalAxis = "Vertical";
  static constexpr const char* kHorizontalAxis = "Horizontal";
  static constexpr const char* kJumpButton = "Jump";
  static constexpr const char* kTag = "Player";
  // Sent to the body's own object, no receiver required.
  static constexpr const char* kJumpMessage = "OnJumpStarted";
  static constexpr const char* kApexMessage = "OnJumpApex";
  static constexpr const char* kLandingMessage = "OnLanded";
  static constexpr const char* kNoAnimationPlayerText = "ThirdPersonMover: no animation player; animation is off";
  static constexpr const char* kNoIdleClipText = "ThirdPersonMover: no idle clip; animation is off";
  static constexpr const char* kNoWalkClipText = "ThirdPersonMover: no walk clip; animation is off";
  static constexpr const char* kNoRunClipText = "ThirdPersonMover: no run clip; animation is off";
  static constexpr const char* kNoJumpClipText =
      "ThirdPersonMover: no jump clip while jumping is allowed; animation is off";

  enum State { Idle = 0, Walking = 1, Trotting = 2, Running = 3, Jumping = 4 };

  engine::Ref<engine::AnimationClip> idleClip;
  engine::Ref<engine::AnimationClip> walkClip;
  engine::Ref<engine::AnimationClip> runClip;
  engine::Ref<engine::AnimationClip> jumpPoseClip;
  float walkAnimationSpeedLimit = 0.75f;
  float trotAnimationSpeedLimit = 1.0f;
  float runAnimationSpeedLimit = 1.0f;
  float jumpAnimationSpeed = 1.15f;
  float landAnimationSpeed = 1.0f;
  engine::Ref<engine::Animation> animationPlayer;
  int moveState = Idle;
  float walkSpeed = 2;
  float trotSpeed = 4;
  float runSpeed = 6;
  float airAcceleration = 3;
  float jumpHeight = 0.5f;
  float gravity = 20;
  float speedSmoothing = 10;
  float turnRate = 500;
  float trotDelay = 3.0f;
  bool canJump = true;
  float jumpRepeatDelay = 0.05f;
  float jumpBufferTime = 0.15f;
  float groundedGrace = 0.25f;
  float cameraLockTime = 0;
  engine::Vector3 moveDirection;
  float verticalSpeed = 0;
  float moveSpeed = 0;
  int collisionFlags = 0;
  bool jumping = false;
  bool jumpApexReached = false;
  bool movingBackward = false;
  bool hasMoveInput = false;
  float walkStartTime = 0;
  float lastJumpPressTime = -10;
  float lastJumpTime = -1;
  float jumpStartHeight = 0;
  engine::Vector3 airVelocity;
  float lastGroundedTime = 0;
  bool controllable = true;

  void Awake() override;
  void Update() override;
  // What the editor's reset did: tags the object as the player.
  void Reset();

  float CurrentSpeed() const { return moveSpeed; }
  bool IsInJump() const { return jumping; }
  bool IsOnGround() const { return (collisionFlags & static_cast<int>(engine::CollisionFlags::Below)) != 0; }
  engine::Vector3 FacingDirection() const { return moveDirection; }
  bool IsBackingUp() const { return movingBackward; }
  float CameraLockTime() const { return cameraLockTime; }
  // Stricter than hasMoveInput: the two axes together must pass 0.5.
  bool HasAxisInput() const;
  bool IsPastJumpApex() const { return jumpApexReached; }
  bool WasRecentlyGrounded() const;
  void OnJumpStarted();

 private:
  void UpdateMoveDirection();
  void ApplyGravity();
  void ApplyJumping();
  void Animate();
};

}  // namespace touch_hud
