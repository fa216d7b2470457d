#pragma once
// The weapon the first-person player sees in front of the camera. It sits under the first-person
// camera's object beside a weapon camera that draws only the weapon layer (31). On start it wraps
// its object in a pivot object and moves the two through six springs: the pivot's position and
// rotation springs take the motion (sway from looking and moving, bob, footsteps, falls, impacts,
// quakes, the idle shake), the model springs hold the model inside the pivot, and two secondary
// springs take the melee swings. Wielding carries it up from a put-away pose below the view,
// putting it away carries it back; the weapon camera eases to the weapon's field of view.
//
// The motion of each step lives in FirstPersonWeaponMotion.cpp. Angles are degrees; forces count
// in fixed steps, as the springs do. Another part of the game calls ZoomInstantly "SnapZoom",
// JumpToExitPose "SnapToPutAwayPose" and ShowPivot "SetMarkerVisible".

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/weapons/HeldWeapon.h"

#include <vector>

namespace gameplay {

class FirstPersonWeapon : public HeldWeapon {
  LANTERN_OBJECT(FirstPersonWeapon, HeldWeapon)

  static constexpr const char* kNoControllerError =
      ": the player's root has no CharacterController for the weapon to follow; the weapon is switched off";
  static constexpr const char* kPivotSuffix = " Pivot";
  static constexpr const char* kPivotMarkerName = "Pivot Marker";
  static constexpr float kMarkerSize = 0.1f;
  static constexpr engine::Color kMarkerColour{0.15f, 0.15f, 1, 0.5f};
  static constexpr float kLeastZoomDuration = 0.01f;
  static constexpr float kAnimationFade = 0.3f;
  // A stopped bob goes on at this fraction of the last step's speed, so it dies out over steps.
  static constexpr float kBobDecay = 0.93f;
  static constexpr float kRetractMargin = 0.99f;

  FirstPersonWeapon();
  ~FirstPersonWeapon() override;

  // Settings (presets set them by name).
  engine::Ref<engine::GameObject> ModelTemplate;  // without one the weapon's own object is the model
  float ZoomDuration = 0.5f;                      // seconds; raised to 0.01 (and kept) when used
  float ZoomFieldOfView = 35;
  engine::Vector2 ClipDistances{0.01f, 10};  // the weapon camera's near and far planes
  float ModelZScale = 1;
  float PositionStiffness = 0.01f;
  float PositionDamping = 0.25f;  // every damping setting: the spring's damping is 1 - this
  float FallRetractFactor = 1;
  float ModelPositionStiffness = 0.01f;
  float ModelPositionDamping = 0.25f;
  float FallImpactPositionFactor = 0.06f;
  int32_t FallImpactPositionFrames = 1;
  engine::Vector3 VelocityPositionFactors{0.5f, 0.75f, 0.5f};
  engine::Vector3 PivotPositionOffset;  // the model inside the pivot
  engine::Vector3 PivotRotationOffset;
  float VelocityScale = 1;
  float VelocityLimit = 25;
  // Found on awake: the last child of the weapon's parent that carries a camera.
  engine::Ref<engine::GameObject> WeaponCamera;
  float RotationStiffness = 0.01f;
  float RotationDamping = 0.25f;
  float ModelRotationStiffness = 0.01f;
  float ModelRotationDamping = 0.25f;
  float FallImpactRotationFactor = 0;
  int32_t FallImpactRotationFrames = 1;
  engine::Vector3 LookSwayFactors{1, 0.7f, 0};
  engine::Vector3 StrafeRotationFactors{0.3f, 1, 1.5f};
  engine::Vector3 FallRotationFactors{1, -0.5f, -3};
  float GroundedFallFactor = 0.5f;
  float LookSwayScale = 1;
  float LookSwayLimit = 15;
  float WallRetractLength = 0;  // 0: no retraction
  engine::Vector2 WallRetractOffset;  // where the test starts, in the model's x and y
  float WallRetractRecovery = 0.25f;
  float IdleShakeRate = 0.05f;  // 0: no idle shake
  engine::Vector3 IdleShakeAmplitude{0.25f, 0, 2};
  engine::Vector4 BobFrequency{0.9f, 0.45f, 0, 0};  // x pitch, y yaw, z roll, w forward
  engine::Vector4 BobMagnitude{0.35f, 0.5f, 0, 0};
  float BobSpeedFactor = 1;
  float BobSpeedLimit = 100;
  bool BobOnlyOnGround = true;
  engine::Vector3 FootstepPositionPush{0, -0.0012f, -0.0012f};
  engine::Vector3 FootstepRotationPush;
  int32_t FootstepSpreadFrames = 4;
  float FootstepMinSpeed = 0;  // squared speed above which steps push; 0: no footsteps
  float FootstepPositionSkew = 0;  // how much the two feet differ
  float FootstepRotationSkew = 0;
  float FootstepPushScale = 1;
  bool LookDownEnabled = false;
  float LookDownSidePitch = 60;  // pitch above which the sideways pose starts
  engine::Vector3 LookDownPositionOffset{0.32f, -0.37f, 0.78f};
  engine::Vector3 LookDownLeftPositionOffset{0.27f, -0.31f, 0.7f};  // for a positive side blend
  engine::Vector3 LookDownRightPositionOffset{0.6f, -0.41f, 0.86f};
  float LookDownPositionSpringFactor = 1;
  engine::Vector3 LookDownRotationOffset{-3.9f, 2.24f, 4.69f};
  engine::Vector3 LookDownLeftRotationOffset{-7, -10.5f, 15.6f};
  engine::Vector3 LookDownRightRotationOffset{-9.2f, -9.8f, 48.84f};
  float LookDownRotationSpringFactor = 1;
  // Maps the look-down blend to the blend of the pivot's position.
  engine::AnimationCurve LookDownCurve{{{0, 0}, {0.8f, 0.2f, 0.9f, 1.5f}, {1, 1}}};
  engine::Ref<engine::AudioClip> WieldSound;
  engine::Ref<engine::AudioClip> UnwieldSound;
  engine::Ref<engine::AnimationClip> WieldAnimation;
  engine::Ref<engine::AnimationClip> UnwieldAnimation;
  std::vector<engine::Ref<engine::AnimationClip>> IdleAnimations;
  engine::Vector2 IdleAnimationInterval{2.5f, 7.5f};  // seconds between idle animations
  engine::Vector3 ExitPositionOffset{0, -1, 0};       // the put-away pose
  engine::Vector3 ExitRotationOffset{40, 0, 0};

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Activate() override;
  // Puts the weapon out of sight with its pivot; its own object stays active.
  void Deactivate() override;
  void RefreshSettings() override;
  void ClearSprings() override;
  void HaltSprings() override;
  void Wield(bool wield) override;
  // The camera's aim in the first-person view or without a third-person object.
  engine::Vector3 AimingDirection() override;

  virtual void CreateModel();
  // The pivot's position spring.
  using HeldWeapon::AddForce;
  virtual void AddForce(const engine::Vector3& force);
  void AddForce(float x, float y, float z);
  // The pivot's two springs. The secondary springs take HeldWeapon::AddForce called by that name.
  void AddForce(const engine::Vector3& positionForce, const engine::Vector3& rotationForce) override;
  // Frames are limited to 1..120.
  virtual void AddSpreadForce(const engine::Vector3& force, int32_t frames);
  void AddSpreadForce(int32_t frames, float x, float y, float z);
  virtual void AddSpreadForce(const engine::Vector3& positionForce, const engine::Vector3& rotationForce,
                              int32_t frames);
  void AddSpreadForce(int32_t frames, float px, float py, float pz, float rx, float ry, float rz);
  virtual void UpdateLookInput();
  virtual void UpdateZoomTransition();
  // Starts a field-of-view transition of ZoomDuration.
  virtual void Zoom();
  virtual void ZoomInstantly();
  virtual void UpdateShake();
  virtual void UpdateWallRetract(bool relax);
  virtual void UpdateBobForces();
  virtual void UpdateQuake();
  // Steps the six springs. The velocity forces that take the held weapon's place in the step are
  // UpdateVelocityForces.
  void UpdateSpringMotion() override;
  virtual void UpdateFootstep();
  virtual void UpdateVelocityForces();
  virtual void UpdateLookDownPose();
  // Fractions of the way from the pivot's and the model's states to their rest states; a ramp
  // above 0 lets the matching springs' forces grow back in over that many seconds.
  virtual void MoveSpringsTowardRest(float positionFraction, float rotationFraction, float positionRamp,
                                     float rotationRamp);
  virtual void PlaceSpringsAtRest();
  virtual void ShowPivot(bool show);
  virtual void JumpToExitPose();
  virtual void ScheduleIdleAnimation();

  framework::FirstPersonEventHub* FirstPersonHub();
  engine::CharacterController* Controller() const { return controller_.get(); }
  engine::GameObject* Pivot() const { return pivot_.get(); }
  engine::GameObject* PivotMarker() const { return pivot_marker_.get(); }
  // Null before start.
  framework::TransformSpring* PivotPositionSpring() const { return pivot_position_spring_.get(); }
  framework::TransformSpring* PivotRotationSpring() const { return pivot_rotation_spring_.get(); }
  framework::TransformSpring* ModelPositionSpring() const { return model_position_spring_.get(); }
  framework::TransformSpring* ModelRotationSpring() const { return model_rotation_spring_.get(); }
  framework::TransformSpring* SecondaryPositionSpring() const { return PositionSpring(); }
  framework::TransformSpring* SecondaryRotationSpring() const { return RotationSpring(); }
  // Of the last frame or step.
  engine::Vector2 LookInput() const { return look_input_; }
  engine::Vector3 Velocity() const { return velocity_; }
  engine::Vector3 FallForce() const { return fall_force_; }
  engine::Vector3 Shake() const { return shake_; }
  float BobSpeed() const { return bob_speed_; }
  engine::Vector4 BobValues() const { return bob_values_; }
  engine::Vector3 StepPositionForce() const { return step_position_force_; }
  engine::Vector3 StepRotationForce() const { return step_rotation_force_; }
  float LookDownBlend() const { return look_down_blend_; }
  float SideBlend() const { return side_blend_; }
  float ZoomEndTime() const { return zoom_end_time_; }
  const framework::TimerHandle& IdleTimer() const { return idle_timer_; }
  int32_t IdleIndex() const { return idle_index_; }

  // Hub handlers.
  virtual void OnMessage_FallImpact(float strength);
  virtual void OnMessage_HeadImpact(float strength);
  virtual void OnMessage_GroundStomp(float strength);
  virtual void OnMessage_BombShake(float strength);

  // The Animation of the model object: the emitter plays the fire animation on it.
  engine::Animation* ModelAnimation() const;

 private:
  engine::Camera* WeaponCameraComponent();
  bool WeaponCameraActive() const { return WeaponCamera && WeaponCamera->activeInHierarchy(); }
  engine::Transform* Model() const;
  bool Grounded() const { return controller_ && controller_->isGrounded(); }
  engine::Vector3 ControllerVelocity() const { return controller_ ? controller_->velocity() : engine::Vector3::zero(); }
  void CreatePivot();
  void CreateSprings();
  void PlayIdleAnimation();

  engine::Ref<engine::CharacterController> controller_;
  float zoom_end_time_ = 0;  // engine time
  std::unique_ptr<framework::TransformSpring> pivot_position_spring_;
  std::unique_ptr<framework::TransformSpring> model_position_spring_;
  std::unique_ptr<framework::TransformSpring> model_rotation_spring_;
  std::unique_ptr<framework::TransformSpring> pivot_rotation_spring_;
  engine::Ref<engine::GameObject> pivot_;
  engine::Ref<engine::GameObject> pivot_marker_;
  engine::Ref<engine::Transform> pivot_transform_;
  engine::Vector3 velocity_;
  engine::Vector3 fall_force_;
  engine::RaycastHit retract_hit_;
  engine::Vector3 shake_;
  float last_bob_speed_ = 0;
  engine::Vector4 bob_amplitude_;
  engine::Vector4 bob_values_;
  float bob_speed_ = 0;
  float last_bob_value_ = 0;
  bool step_edge_ = false;
  engine::Vector3 step_position_force_;
  engine::Vector3 step_rotation_force_;
  engine::Vector3 position_rest_tracker_;
  engine::Vector3 rotation_rest_tracker_;
  float look_down_blend_ = 0;
  float side_blend_ = 0;
  int32_t idle_index_ = 0;
  framework::TimerHandle idle_timer_;
  engine::Vector2 look_input_;
  engine::Ref<framework::FirstPersonEventHub> first_person_hub_;
  engine::Ref<engine::Camera> weapon_camera_;
};

}  // namespace gameplay
