#pragma once
// The first-person player's body on a character controller: turns the hub's move input into a
// damped thrust, jumps with a hold-to-jump-higher phase, carries damped external forces and soft
// forces spread over coming steps, slides on steep ground, snaps down steps, rides platforms,
// bumps its head and deflects forces along walls, and keeps a smoothed body position for the
// camera. It also tells what lies under the feet (texture, surface) and the top walking speed of
// a named state.
//
// Forces and thrust are distances per 0.02 s step; the move scales them by Time.deltaTime × 60.

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Terrain.h"
#include "player/CharacterControllerMotor.h"
#include "player/SurfaceIdentifier.h"

#include <array>
#include <string>
#include <string_view>

namespace player {

class FirstPersonMotor : public CharacterControllerMotor {
  LANTERN_OBJECT(FirstPersonMotor, player::CharacterControllerMotor)

  static constexpr int kSoftForceFrames = 120;
  static constexpr const char* kTriggerObjectName = "PlayerTrigger";
  static constexpr const char* kSlideStateName = "Slide";
  // Target events: forces pushed at the body's transform, and pushes handed to a networked body.
  static constexpr const char* kForceEventName = "ForceImpact";
  static constexpr const char* kPushEventName = "Push";
  static constexpr const char* kUnknownStateLead = "FirstPersonMotor: ";
  static constexpr const char* kUnknownStateMiddle = " has no state named '";
  static constexpr const char* kUnknownStateTail = "'";

  FirstPersonMotor();

  // Settings.
  bool MakeTrigger = true;
  float Acceleration = 0.18f;
  float Damping = 0.17f;
  float BackwardsSpeed = 0.65f;  // factor for backward and zero forward input
  float AirSpeed = 0.35f;        // speed factor in the air
  float SlopeSpeedUp = 1.0f;     // exactly 1: the built-in uphill factor 1.2
  float SlopeSpeedDown = 1.0f;   // exactly 1: the built-in downhill curve
  float JumpForce = 0.18f;
  float JumpForceDamping = 0.08f;
  float JumpForceHold = 0.003f;
  float JumpForceHoldDamping = 0.5f;
  float ExternalForceDamping = 0.05f;
  float SlideLimit = 30;  // degrees of ground angle above which the body slides
  float Slidiness = 0.15f;
  float WallBounce = 0;    // 0..1: reflected instead of slid along the wall
  float WallFriction = 0;  // 0..1: force lost on walls and ceilings

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // Steps, in the order subclasses may replace them.
  virtual void UpdateThrottle();
  virtual void UpdateWalkThrottle();
  virtual void UpdateFlyThrottle();
  virtual void UpdateJump();
  virtual void UpdateWalkJump();
  virtual void UpdateFlyJump();
  virtual void UpdateSliding();
  virtual void UpdateSmoothPosition();
  virtual void UpdateSlopeFactor();
  virtual void AddExternalForce(const engine::Vector3& force);
  virtual void AddForce(float x, float y, float z);
  // At a time scale below 1 the force is spread through the soft force queue, one step long.
  virtual void AddForce(const engine::Vector3& force);
  // Spreads the force evenly over `frames` steps (clamped to 1..120, rounded), the first share now.
  virtual void AddSoftForce(const engine::Vector3& force, float frames);
  virtual void StopSoftForce();
  virtual void ApplyLandingSlide();
  virtual void ApplyHeadImpact(float impact);
  virtual void DeflectHorizontalForce();

  void RefreshCollider() override;
  void EnableCollider(bool on) override;
  void UpdateForces() override;
  void UpdateCollisions() override;
  void Move() override;
  void StorePlatformPosition() override;
  void ApplyPlatformRotation() override;
  void SetPosition(const engine::Vector3& position) override;
  void Stop() override;

  // `FilteredPosition` to the weapons.
  engine::Vector3 SmoothPosition() const { return smooth_position_; }
  engine::Vector3 ControllerVelocity();
  bool HeadContact() const { return head_contact_; }
  engine::Vector3 GroundNormal() const { return ground_hit_.normal(); }
  // Degrees between the ground normal and up.
  float GroundAngle() const;
  // `ReferencedTransform` to the weapons.
  // Ask only while grounded: without ground it throws NullReferenceException.
  engine::Transform* GroundTransform() const;
  // The splat texture under the body on a terrain, else the ground renderer's main texture.
  engine::Texture* GroundTexture();
  SurfaceIdentifier* GroundSurface() const { return ground_surface_.get(); }
  engine::Terrain* GroundTerrain() const { return ground_terrain_.get(); }
  engine::Vector3 Thrust() const { return thrust_; }
  void SetThrust(const engine::Vector3& value) { thrust_ = value; }
  bool JumpAllowed() const { return jump_allowed_; }
  bool Flag() const { return flag_; }
  void SetFlag(bool value) { flag_ = value; }
  engine::GameObject* TriggerObject() const { return trigger_object_.get(); }
  engine::CapsuleCollider* TriggerCollider() const { return trigger_collider_.get(); }
  bool Sliding() const { return sliding_; }
  bool SlidingFast() const { return sliding_fast_; }
  float SlideSpeed() const { return slide_speed_; }
  engine::Vector3 ExternalForce() const { return external_force_; }
  const std::array<engine::Vector3, kSoftForceFrames>& SoftForceFrames() const { return soft_force_frames_; }
  float SlopeFactor() const { return slope_factor_; }
  float JumpHoldForce() const { return jump_hold_force_; }
  int JumpHoldFrames() const { return jump_hold_frames_; }

  // `MaxSpeedForState` to the weapons.
  // The steady walking speed per second under the named state's settings (the empty name: the
  // default state's). The motor's settings are those of its own states again afterwards.
  float GetStateTopSpeed(std::string_view stateName);

  // Hub handlers.
  bool CanStart_Jump();
  void OnStart_Jump();
  void OnStop_Jump() { jump_allowed_ = true; }
  bool CanStart_Run();
  bool CanStop_Crouch();
  void OnMessage_ForceImpact(engine::Vector3 force) { AddForce(force); }
  engine::Value OnGet_GroundTexture();
  engine::Value OnGet_GroundSurface();
  engine::Vector3 OnGet_MotorThrottle() { return thrust_; }
  void OnSet_MotorThrottle(engine::Vector3 value) { thrust_ = value; }
  // The player hub has no events of these names today: they bind where a hub declares them.
  bool OnGet_JumpAllowed() { return jump_allowed_; }
  bool OnGet_MotorFlag() { return flag_; }
  void OnSet_MotorFlag(bool value) { flag_ = value; }
  void OnMessage_ClearPlatform() { platform_ = nullptr; }
  void OnMessage_StopForcedMove();

 private:
  void SizeTrigger();
  // The per-step motion as a displacement for this frame, NaN-safe.
  engine::Vector3 FrameDisplacement(const engine::Vector3& motion) const;

  engine::Vector3 temporary_position_;
  engine::Vector3 smooth_position_;
  bool flag_ = true;
  bool head_contact_ = false;
  engine::RaycastHit ceiling_hit_;
  engine::RaycastHit wall_hit_;
  engine::Ref<engine::Terrain> ground_terrain_;
  engine::Ref<SurfaceIdentifier> ground_surface_;
  engine::Ref<engine::CapsuleCollider> trigger_collider_;
  engine::Ref<engine::GameObject> trigger_object_;
  engine::Vector3 motion_;
  float slope_factor_ = 1;
  engine::Vector3 thrust_;
  float speed_modifier_ = 1;
  float step_down_snap_ = 0;
  int jump_hold_frames_ = 0;
  float jump_hold_force_ = 0;
  bool jump_allowed_ = true;
  engine::Vector3 external_force_;
  std::array<engine::Vector3, kSoftForceFrames> soft_force_frames_{};
  bool sliding_ = false;
  bool sliding_fast_ = false;
  float slide_fall_start_height_ = 0;
  float slide_start_time_ = 0;
  float slide_speed_ = 0;
  engine::Vector3 predicted_position_;
  engine::Vector3 move_direction_;
  engine::Vector3 deflect_direction_;
  float impact_remainder_ = 0;
  float impact_factor_ = 0;
  engine::Vector3 capsule_bottom_;
  engine::Vector3 capsule_top_;
  engine::Ref<engine::Texture> splat_texture_;  // the last terrain layer texture found by name
};

}  // namespace player
