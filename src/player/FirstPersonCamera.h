#pragma once
// The first-person player's eye, on the camera object under the player: follows the motor's
// smoothed position, turns with the hub's look input (and turns the player to the yaw), and adds
// the motion that makes walking physical: a speed-driven head bob that reports footsteps through
// StepCallback, strafe roll, springy landing dips and rolls, head bumps, noise shake, quakes and
// blast jolts, and a field-of-view blend whenever a named state changes the target. It keeps out
// of walls, can ease back into a third-person view, and tells where the view points (LookPoint).
//
// Springs, bob, shake and quake step in the fixed update and count in fixed steps; the pose is
// rebuilt from scratch every late update. Angles are degrees; positive pitch looks down.

#include "engine/render/Camera.h"
#include "engine/reflection/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/RaycastHit.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/StateComponent.h"
#include "framework/TransformSpring.h"
#include "player/CameraLookTarget.h"
#include "player/FirstPersonMotor.h"

#include <cstdint>
#include <memory>

namespace player {

class FirstPersonCamera : public framework::StateComponent {
  LANTERN_OBJECT(FirstPersonCamera, framework::StateComponent)

  // Target channel events (float strength) addressed to the player's root by explosions and stomps.
  static constexpr const char* kBlastEventName = "BombShake";
  static constexpr const char* kStompEventName = "GroundStomp";
  static constexpr float kSpringMinVelocity = 0.00001f;
  static constexpr float kMinBlendTime = 0.01f;
  // A stopped body keeps bobbing at this fraction of the last step's bob speed.
  static constexpr float kBobDecay = 0.93f;
  static constexpr float kLookDistance = 1000.0f;
  static constexpr float kThirdPersonMinLocalZ = -0.2f;
  static constexpr float kRollLimit = 30.0f;  // degrees beyond which head impacts add no roll
  // Layers 30 (the player's own) and 31 (the overlay) are drawn by the overlay camera only.
  static constexpr int32_t kMainCullingMask = 0x3FFFFFFF;
  static constexpr int32_t kOverlayCullingMask = static_cast<int32_t>(0x80000000u);

  FirstPersonCamera();
  ~FirstPersonCamera() override;

  // Settings (presets set them by name).
  float BaseFieldOfView = 60;
  float FieldOfViewBlendTime = 0.2f;  // seconds; raised to 0.01 (and kept) by the first blend step below it
  engine::Vector3 EyeOffset{0, 1.75f, 0.1f};  // rest local position under the parent
  float MinEyeHeight = 0.1f;
  float EyeSpringStiffness = 0.01f;
  float EyeSpringDamping = 0.25f;  // the spring's damping is 1 - this
  float JoltSpringStiffness = 0.95f;
  float JoltSpringDamping = 0.25f;
  float LandingDipFactor = 0.025f;
  int32_t LandingDipFrames = 1;
  float QuakeEyeFactor = 1;
  // `PitchLimits` and `YawLimits` to the creatures and the weapons.
  engine::Vector2 PitchRange{90, -90};  // pitch is clamped to [-x, -y]
  engine::Vector2 YawRange{-360, 360};
  float RollSpringStiffness = 0.01f;
  float RollSpringDamping = 0.25f;
  float LandingRollFactor = 0.025f;
  int32_t LandingRollFrames = 1;
  float StrafeRollFactor = 0.01f;
  float QuakeRollFactor = 0;
  // Along the camera's right, up and forward; zero turns the third-person step and the look-point
  // refresh off.
  engine::Vector3 ThirdPersonOffset{0.5f, 0.1f, 0.75f};
  float ShakeSpeed = 0;                          // 0: no shake
  engine::Vector3 ShakeAmplitude{10, 10, 0};     // degrees on pitch and yaw; z goes to the roll
  engine::Vector4 BobRate{0, 1.4f, 0, 0.7f};     // x side, y up, z forward, w roll
  engine::Vector4 BobAmplitude{0, 0.25f, 0, 0.5f};
  float BobSpeedScale = 1;  // times the body's squared speed
  float BobSpeedLimit = 100;
  bool BobOnlyWhenGrounded = true;
  float StepThreshold = 10;  // bob speed below which no step is reported
  bool AvoidClipping = true;

  // Called once per bob cycle, as the vertical bob turns upward at speed; footstep sounds and
  // carried objects combine their handlers into it (+=, -=).
  // `BobStep` to the weapons and the grab.
  engine::Delegate<void()> StepCallback;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void Refresh() override;

  float FieldOfViewOffset() const { return field_of_view_offset_; }
  // Shows at the next blend step or ApplyFieldOfView.
  void SetFieldOfViewOffset(float value) { field_of_view_offset_ = value; }
  // Hit point minus clip end of the last clipping correction; zero when nothing was in the way.
  engine::Vector3 ClipCorrection() const { return clip_correction_; }
  engine::Vector3 LookPoint() const { return look_point_; }
  // World position that pins the camera in third-person view; zero: not pinned.
  engine::Vector3 FixedPosition() const { return fixed_position_; }
  void SetFixedPosition(const engine::Vector3& value) { fixed_position_ = value; }
  float Pitch() const { return pitch_; }
  // Angles above 90 are taken as negative (350 is -10).
  void SetPitch(float value) { pitch_ = value > 90 ? value - 360 : value; }
  float Yaw() const { return yaw_; }
  void SetYaw(float value) { yaw_ = value; }
  // (pitch, yaw); setting neither clamps nor snaps.
  engine::Vector2 Angle() const { return {pitch_, yaw_}; }
  void SetAngle(const engine::Vector2& angle);
  engine::Vector3 Forward() const;

  // The cached hub, taken from the base's hub while missing; null when there is none.
  framework::FirstPersonEventHub* Hub();
  FirstPersonMotor* Motor() const { return motor_.get(); }
  CameraLookTarget* LookTarget();
  engine::Camera* Camera();

  virtual void ResolveClipping();
  virtual void AddEyeForce(const engine::Vector3& force);
  virtual void AddEyeForce(float x, float y, float z);
  // `AddRotationForce` and `AddRollKick` to the weapons.
  virtual void AddJoltForce(const engine::Vector3& force);
  void AddJoltForce(float x, float y, float z);
  virtual void AddRollForce(float roll);
  virtual void UpdateLook();
  virtual void UpdateFieldOfView();
  virtual void StartFieldOfViewBlend();
  virtual void SnapFieldOfView();
  // One blend step without the end-time test: after a blend has ended it sets the target at once.
  void ApplyFieldOfView();
  virtual void UpdateShake();
  virtual void UpdateBob();
  virtual void DetectStep(float speed, float verticalBob);
  virtual void UpdateStrafeRoll();
  virtual void UpdateQuake();
  virtual void StepSprings();
  // A jolt of the force and a roll between the two sizes, either way at random.
  virtual void ApplyBlast(const engine::Vector3& force, float minRoll, float maxRoll);
  virtual void SnapSprings();
  // Also ends the bob.
  virtual void StopSprings();
  virtual void SnapAll();
  virtual void SetRotation(const engine::Vector2& angle, bool snap);
  // `ForceLookAngles` to the ladder.
  virtual void SetRotation(const engine::Vector2& angle);
  // The third argument has no effect.
  virtual void SetRotation(const engine::Vector2& angle, bool snap, bool unused);
  void UpdateThirdPerson();
  engine::Vector3 FindLookPoint();

  // Null until Awake builds them.
  framework::TransformSpring* EyeSpring() const { return eye_spring_.get(); }
  framework::TransformSpring* JoltSpring() const { return jolt_spring_.get(); }
  framework::TransformSpring* RollSpring() const { return roll_spring_.get(); }
  float BobSpeed() const { return bob_speed_; }
  engine::Vector4 BobValue() const { return bob_value_; }
  engine::Vector3 CurrentShake() const { return current_shake_; }
  float ThirdPersonBlend() const { return third_person_blend_; }

  // Hub handlers.
  virtual engine::Vector3 OnGet_LookPoint() { return look_point_; }
  virtual engine::Vector3 OnGet_LookDirection();
  // The camera's forward: what the first-person weapon aims along (also: CameraViewDirection).
  virtual engine::Vector3 OnGet_AimDirection() { return transform()->forward(); }
  virtual void OnMessage_FallImpact(float impact);
  virtual void OnMessage_HeadImpact(float impact);
  virtual void OnMessage_GroundStomp(float strength);
  virtual void OnMessage_BombShake(float strength);
  virtual void OnStart_Zoom();
  virtual bool CanStart_Run();
  virtual engine::Vector2 OnGet_Rotation() { return Angle(); }
  virtual void OnSet_Rotation(engine::Vector2 value) { SetAngle(value); }
  // The player hub declares none of the next four events today: they bind where a hub does.
  virtual void OnMessage_SnapCamera() { SnapAll(); }
  // Pinning holds the camera where it is, pushed as far again from the head, in third-person view.
  virtual void OnStart_PinCamera();
  virtual void OnStop_PinCamera();
  virtual bool OnGet_CameraPresent() { return true; }
  virtual void OnMessage_ToggleView();

 private:
  // The hub, or NullReferenceException: steps that need it stop there with the engine's error line.
  framework::FirstPersonEventHub& RequireHub();
  FirstPersonMotor& RequireMotor();
  engine::CharacterController& RequireController();
  engine::Camera& RequireCamera();
  bool FirstPersonView();
  void BuildSprings();
  void OverlayFirstChildCamera();

  engine::Ref<FirstPersonMotor> motor_;
  float blend_end_time_ = 0;  // engine time
  bool blend_pending_ = false;  // no blend step has run since the blend started
  float field_of_view_offset_ = 0;
  std::unique_ptr<framework::TransformSpring> eye_spring_;
  std::unique_ptr<framework::TransformSpring> jolt_spring_;
  engine::Vector3 fixed_position_;
  engine::Vector3 look_point_;
  float pitch_ = 0;
  float yaw_ = 0;
  std::unique_ptr<framework::TransformSpring> roll_spring_;  // only z (roll) is used
  engine::RaycastHit look_hit_;
  float third_person_blend_ = 0;           // 0..1
  engine::Vector3 head_displacement_;      // head minus camera position in third-person view
  engine::Vector3 current_shake_;
  float last_bob_speed_ = 0;
  engine::Vector4 bob_amplitude_;
  engine::Vector4 bob_value_;
  float bob_speed_ = 0;
  float last_vertical_bob_ = 0;
  bool bob_rising_ = false;
  engine::Vector3 clip_correction_;
  engine::Vector3 clip_start_;
  engine::Vector3 clip_end_;
  engine::RaycastHit clip_hit_;
  engine::Ref<framework::FirstPersonEventHub> hub_;
  engine::Ref<CameraLookTarget> look_target_;
  engine::Ref<engine::Camera> camera_;
};

}  // namespace player
