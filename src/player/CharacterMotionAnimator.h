#pragma once
// Moves a character one of two ways, chosen in the scene: a physics body walked by the input axes
// with left Shift switching walk and run (and arm poses while the flashlight is lit), or a
// character-controller walker that turns toward the camera-relative input and cross-fades an idle
// and a walk clip.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"

namespace player {

class CharacterMotionAnimator : public engine::Behaviour {
  LANTERN_OBJECT(CharacterMotionAnimator, engine::Behaviour)

  static constexpr int kPhysicsBodyMode = 0;
  static constexpr int kWalkerMode = 1;
  static constexpr const char* kHorizontalAxis = "Horizontal";
  static constexpr const char* kVerticalAxis = "Vertical";
  static constexpr const char* kArmsRunLitAnimation = "ArmsRunLit";
  static constexpr const char* kArmsStopAnimation = "ArmsRunStop";
  static constexpr const char* kArmsWalkLitAnimation = "ArmsWalkLit";
  static constexpr const char* kDelayedArmStepName = "DelayedArmStep";
  // The stop animation's length: the walking pose follows once it has played.
  static constexpr float kDelayedArmStepSeconds = 0.625f;
  // Below this upward speed the body looks for the ground even when it is not grounded.
  static constexpr float kGroundTestRiseLimit = 2.5f;
  static constexpr float kGroundRayHeightFactor = 0.7f;

  int MotionMode = kPhysicsBodyMode;
  bool RunByDefault = false;
  float BodyRunSpeed = 8;
  float BodyWalkSpeed = 3;
  float GravityMultiplier = 1;
  float GroundSnapSpeed = 5;  // units per second
  engine::Ref<engine::GameObject> ArmsObject;
  bool grounded = false;
  float currentSpeed = 0;
  engine::Ref<engine::CapsuleCollider> capsule;
  engine::Ref<engine::Animation> armsAnimation;
  bool runningPose = true;
  engine::Ref<engine::GameObject> CameraFollowSwitch;
  engine::Ref<engine::Animation> WalkerAnimation;
  engine::Ref<engine::AnimationClip> IdleClip;
  engine::Ref<engine::AnimationClip> WalkClip;
  float WalkAnimationSpeedLimit = 1.2f;
  float WalkerSpeed = 3;
  float WalkerGravity = 20;
  float SpeedSmoothing = 10;
  float TurnSpeed = 500;  // degrees per second
  int walkState = 0;      // 0 idle, 1 walking
  engine::Vector3 moveDirection;
  float verticalSpeed = 0;
  float moveSpeed = 0;
  engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Transform> cameraTransform;
  engine::Vector3 cameraForward;
  engine::Ref<engine::Transform> ownTransform;
  engine::Vector3 cameraRight;

  void Start() override;
  void Update() override;
  // The walker's last move touched the ground; always false for the physics body.
  bool IsGrounded() const;
  engine::Coroutine DelayedArmStep();

 private:
  void BodyStep();
  void WalkerStep();
  void CrossFadeArms(const char* animation);
  void CrossFadeWalker(const engine::Ref<engine::AnimationClip>& clip);
  // False when there is no main camera.
  bool RefreshCameraAxes(bool idleInput, bool follow);
};

}  // namespace player
