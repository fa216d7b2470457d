#pragma once
// Animates the player's full body from the player's hub: every frame it writes the body Animator's
// parameters, turns the lower body toward the look with a lag, bends the spine-and-head chain
// toward the point looked at and keeps the current weapon's attack and zoom states in step. It
// sits on the body model, a child of the player; the hub, the weapon selector and the motor are
// found under the same root. The first-person body derives from it; the death ragdoll reads its
// GroundPose parameter.
//
// It answers the hub's BodyYaw (also: BodyYawAngle) and LookPoint (also: GazePoint). The camera
// answers LookPoint too; whichever binds last answers it (the body, when it sits after the camera
// under the player), and a detach of that one leaves the value at its default until it binds again.
//
// This kind is also the player's body component of the melee attack and of the death ragdoll: it
// stands where the body stands, and the player needs it neither to move nor to be respawned.
// Its on/off operation is the engine's SetEnabled.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace gameplay {

class WeaponSelector;

class BodyAnimationDriver : public engine::Behaviour {
  LANTERN_OBJECT(BodyAnimationDriver, engine::Behaviour)

  static constexpr const char* kErrorPrefix = "Error: ";
  static constexpr const char* kNoTopBone = " has no head bone (TopBone)";
  static constexpr const char* kNoBottomBone = " has no lowest spine bone (BottomBone)";
  static constexpr const char* kBoneOutsideLead = "Error: the bone ";
  static constexpr const char* kBoneOutsideMiddle = " of ";
  static constexpr const char* kBoneOutsideTail = " is not under the player's root";
  static constexpr const char* kTopNotUnderBottom = ": the head bone is not under the lowest spine bone";
  static constexpr const char* kRejected = " can't work on this object and was removed";
  static constexpr const char* kLookPivotName = "LookPivot";
  // The motor's and the weapon's state names.
  static constexpr const char* kWalkState = "Default";
  static constexpr const char* kRunState = "Run";
  static constexpr const char* kCrouchState = "Crouch";
  static constexpr const char* kAttackState = "Attack";
  static constexpr const char* kZoomState = "Zoom";
  // Speeds of a body this device does not drive.
  static constexpr float kRemoteWalkSpeed = 3.999999f;
  static constexpr float kRemoteRunSpeed = 10.08f;
  static constexpr float kRemoteCrouchSpeed = 1.44f;
  static constexpr float kLookDistance = 1000;
  static constexpr float kPoseHoldSeconds = 0.5f;
  static constexpr float kThrowPoseDelayFactor = 0.7f;
  static constexpr int kThrownWeaponKind = 3;

  BodyAnimationDriver();

  bool SetupValid = true;
  engine::Vector3 LookTarget;
  float LookTargetDepth = 0;
  bool LookPivotDirty = true;
  engine::Ref<engine::GameObject> TopBone;     // the head bone
  engine::Ref<engine::GameObject> BottomBone;  // the lowest spine bone, an ancestor of the head
  float MaxSpinePitch = 45;
  float SpinePitchSpeed = 7;
  float AimFollowSpeed = 2;
  float PitchWeightBlend = 0.25f;
  std::vector<engine::Ref<engine::GameObject>> BoneChain;  // head first
  std::vector<engine::Vector3> ReferenceUps;
  std::vector<engine::Vector3> ReferenceForwards;
  float HeadYawOffset = 0;
  float SpinePitch = 0;
  std::vector<float> BoneWeights;
  std::vector<float> CurrentWeights;
  std::vector<float> TargetWeights;
  engine::Vector3 HeadAim;
  engine::Vector3 FlatAim;
  engine::Vector3 SavedPivotAngles;
  engine::Vector3 GazePointCache;
  float MaxHeadYaw = 80;
  float StandTurnSpeed = 10;
  float MoveTurnSpeed = 12;
  float PreviousBodyYaw = 0;
  float CurrentBodyYaw = 0;  // kept within -360..360
  float TargetBodyYaw = 0;
  float LastRootYaw = 0;
  engine::Vector3 ClimbOffset{0, 0, 0.6f};
  float ForwardParam = 0;
  float SideParam = 0;
  float TurnParam = 0;
  float TurnTarget = 0;
  float WalkMaxSpeed = 1;
  float RunMaxSpeed = 1;
  float CrouchMaxSpeed = 1;
  bool SnapWeights = false;
  engine::RaycastHit GroundHit;
  bool Grounded = true;
  framework::TimerHandle PoseTimer;
  float NextTurnSample = 0;
  bool ShowDebugMarkers = false;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The bones are bent after the animation has posed them, and the first-person camera is placed
  // after its own update: the frame's work happens late.
  void LateUpdate() override { UpdateFrame(); }

  virtual void RejectAndRemove();
  virtual void UpdateFrame();
  virtual void UpdateSpeeds();
  virtual int StrafeSign();
  virtual void UpdateAnimatorParameters();
  virtual void UpdateDebugMarkers();
  virtual void SyncLookPivot();
  virtual void UpdateBodyPosition();
  virtual void UpdateBodyYaw();
  virtual void BendSpine();
  virtual bool IsMovingHorizontally();
  virtual engine::Vector3 ComputeGazePoint();
  virtual std::vector<float> BuildBoneWeights(std::vector<engine::Ref<engine::GameObject>>& chain);
  virtual void CaptureReferenceDirections();
  virtual void UpdateGrounded();
  virtual void SyncWeaponStates();
  virtual void CalibrateMaxSpeeds();
  virtual void InitParameterHashes();
  virtual void BuildBoneChain();
  virtual bool ValidateSetup();
  virtual void ReportBoneOutsideRoot(engine::GameObject* bone);
  virtual float BodyYawAngle();  // hub getter of BodyYaw
  virtual void SetBodyYawAngle(float yaw);
  virtual void BeginAttackPose();
  virtual void SchedulePoseEndA();
  virtual void SchedulePoseEndB();
  virtual void FireCue3();
  virtual void FireCue2();
  virtual void FireCue1();
  virtual void FlushPoseTimer();
  virtual void RequestLookPivotSync();
  virtual void ToggleSnapAndSync();
  virtual engine::Vector3 GazeDirection();
  virtual engine::Vector3 GazePointValue();  // hub getter of LookPoint
  void RaiseAttackPose();
  void LowerAttackPose();
  void LowerAttackPoseUnlessAttacking();

  // The maximum speed that maps to a forward parameter of 1 under the current activities.
  float CurrentMaxSpeed();
  engine::Vector3 RestLocalPosition() const { return rest_local_position_; }
  engine::GameObject* LookPivot();
  engine::GameObject* DebugBall() const { return debug_ball_.get(); }
  engine::GameObject* DebugPointer() const { return debug_pointer_.get(); }

  // Lookups, each kept once found and looked up again once destroyed.
  framework::PlayerEventHub* Hub();
  WeaponSelector* Selector();
  engine::Animator* BodyAnimator();
  engine::Renderer* BodyRenderer();

 protected:
  // The parameter ids, in the order of BodyAnimatorParameters.
  enum Parameter {
    kForwardBlendId, kPitchBlendId, kSideBlendId, kTurnBlendId, kVerticalBlendId, kAttackPoseId,
    kClimbPoseId, kCrouchPoseId, kGroundPoseId, kMovePoseId, kWalkPoseId, kReloadPoseId, kRunPoseId,
    kSwitchPoseId, kZoomPoseId, kFirstPersonPoseId, kCue1Id, kCue2Id, kCue3Id, kWeaponHoldId, kWeaponKindId,
    kParameterCount
  };
  std::array<int, kParameterCount> parameter_ids_{};

  bool FirstPersonView();
  engine::Vector2 LookRotation();
  // An Animator bool, false without an Animator.
  bool AnimatorBool(Parameter parameter);
  void SetAnimatorBool(Parameter parameter, bool value);
  engine::Transform* HeadBone() const;
  engine::Transform* ChainParent() const;

 private:
  engine::Vector3 rest_local_position_;
  engine::Ref<WeaponSelector> selector_;
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<engine::Renderer> renderer_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::GameObject> look_pivot_;
  engine::Ref<engine::GameObject> debug_ball_;
  engine::Ref<engine::GameObject> debug_pointer_;
};

}  // namespace gameplay
