#pragma once
// The base of the components that move the player's body: gravity and fall speed, ground detection
// by a downward sphere cast, fall start and landing impact, riding a moving platform, the velocity
// measured from the position change, pushing rigid bodies, and the standing and crouching sizes.
// It moves nothing itself: its move step is empty and the collider it sizes is a subclass's.
//
// It talks to the rest of the player only through the player's hub: it reads sizes and input
// from hub values, sends Move and FallImpact, and answers Position, Platform, Velocity, Stop and
// the Crouch activity with handler methods bound by name.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Value.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "framework/PlayerEventHub.h"
#include "framework/StateComponent.h"

namespace player {

class PlayerMotor : public framework::StateComponent {
  LANTERN_OBJECT(PlayerMotor, framework::StateComponent)

  // No fall is recorded exactly while the fall start height equals this (compared for equality).
  static constexpr float kNoFallStart = -99999.0f;
  // Gravity is tuned as distance per 0.02 s step: engine gravity × modifier × this.
  static constexpr float kGravityStepScale = 0.002f;
  static constexpr float kGroundCastDistance = 0.18f;
  static constexpr float kFallImpactPerUnit = 0.075f;
  static constexpr float kPushForceScale = 15.0f;
  static constexpr float kFixedValue = 0.08f;
  static constexpr int kPushSetVelocity = 0;
  static constexpr int kPushForceAtPoint = 1;
  static constexpr const char* kNoHubLead = "PlayerMotor: ";
  static constexpr const char* kNoHubTail = " finds no player event hub under its root";

  // Settings.
  float GravityModifier = 0.2f;
  // Flying: no fall impact, and the standing size kept in the air while crouching.
  bool FreeFly = false;
  float PushForce = 5.0f;
  // kPushSetVelocity or kPushForceAtPoint.
  int PushMode = kPushSetVelocity;
  float PushInterval = 0.1f;  // seconds between two pushes
  // Crouching height and centre as a fraction of the standing ones; read when the collider is set up.
  float CrouchHeightFactor = 0.5f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Virtual steps, in the order subclasses may replace them.
  virtual void StorePlatformPosition();
  virtual void ApplyPlatformRotation();
  virtual void UpdateVelocity();
  virtual void Stop();
  virtual void InitCollider() {}
  virtual void RefreshCollider() {}
  virtual void EnableCollider(bool /*on*/) {}
  virtual void DetectGround();
  virtual void UpdateForces();
  virtual void UpdateCollisions();
  virtual void Move() {}
  virtual void SetPosition(const engine::Vector3& position);

  bool Grounded() const { return grounded_; }
  // Throws InvalidCastException when the hub found is not a player hub; null with an error line
  // when there is none.
  framework::PlayerEventHub* Hub();
  float FallDistance() const;
  float FallStartHeight() const { return fall_start_height_; }
  float FallImpact() const { return fall_impact_; }
  bool GroundChanged() const { return ground_changed_; }
  bool Landed() const { return landed_; }
  engine::Transform* Ground() const { return ground_.get(); }
  engine::Transform* PreviousGround() const { return previous_ground_.get(); }
  const engine::RaycastHit& GroundHit() const { return ground_hit_; }
  void MarkFallStart(float height);
  void DetectGroundNow() { DetectGround(); }

  void PushRigidbody(engine::Rigidbody* body, int mode, const engine::Vector3& direction, const engine::Vector3& point);
  void PushRigidbody(engine::Rigidbody* body, int mode, const engine::Vector3& direction);
  void PushRigidbody(engine::Rigidbody* body, const engine::Vector3& direction);
  void PushRigidbody(engine::Rigidbody* body, const engine::Vector3& direction, const engine::Vector3& point);

  engine::Transform* Platform() const { return platform_.get(); }
  void SetPlatform(engine::Transform* platform) { platform_ = platform; }
  float FallSpeed() const { return fall_speed_; }
  void SetFallSpeed(float value) { fall_speed_ = value; }
  engine::Vector3 Velocity() const { return velocity_; }
  void SetVelocity(const engine::Vector3& value) { velocity_ = value; }
  engine::Vector3 Position() const { return transform()->position(); }
  static float FixedValue() { return kFixedValue; }

  float StandingHeight() const { return standing_height_; }
  engine::Vector3 StandingCentre() const { return standing_centre_; }
  float CrouchHeight() const { return crouch_height_; }
  engine::Vector3 CrouchCentre() const { return crouch_centre_; }

  // Hub handlers.
  engine::Vector3 OnGet_Position() { return Position(); }
  void OnSet_Position(engine::Vector3 value) { SetPosition(value); }
  engine::Value OnGet_Platform();
  void OnSet_Platform(engine::Value value);
  engine::Vector3 OnGet_Velocity() { return velocity_; }
  void OnSet_Velocity(engine::Vector3 value) { velocity_ = value; }
  void OnMessage_Stop() { Stop(); }
  void OnStart_Crouch();
  void OnStop_Crouch() { RefreshCollider(); }
  // The player hub has no events of these names today: they bind where a hub declares them.
  float OnGet_FallSpeed() { return fall_speed_; }
  void OnSet_FallSpeed(float value) { fall_speed_ = value; }
  void OnMessage_ResetFallVelocity() { previous_velocity_.y = 0; }

 protected:
  void ClearFallStart() { fall_start_height_ = kNoFallStart; }
  // The hub's Radius, 0 without a hub.
  float HubRadius();
  bool HubActivityRunning(framework::HubEvent<framework::ActivityEvent> framework::PlayerEventHub::*event);
  // Takes the collider's present height as the standing size and derives the crouching one.
  void CaptureStandingSize(float height);
  // Standing unless crouching; a free-flying body in the air keeps the standing size.
  bool UseStandingSize();

  bool grounded_ = false;
  engine::RaycastHit ground_hit_;
  engine::Ref<engine::Transform> previous_ground_;
  engine::Ref<engine::Transform> ground_;
  float fall_start_height_ = kNoFallStart;
  float fall_impact_ = 0;
  bool ground_changed_ = false;
  bool landed_ = false;
  float fall_speed_ = 0;  // distance per 0.02 s step
  engine::Vector3 velocity_;
  engine::Vector3 previous_position_;
  engine::Vector3 previous_velocity_;
  float next_push_time_ = 0;
  engine::Ref<engine::Transform> platform_;
  engine::Vector3 platform_local_position_;
  float platform_yaw_ = 0;
  engine::Vector3 platform_previous_position_;
  float body_yaw_correction_ = 0;
  float standing_height_ = 0;
  engine::Vector3 standing_centre_;
  float crouch_height_ = 0;
  engine::Vector3 crouch_centre_;
  engine::Ref<framework::PlayerEventHub> player_hub_;
};

}  // namespace player
