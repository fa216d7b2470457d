#pragma once
// A physics object the first-person player picks up, carries in front of the view with a lively
// sway (velocity, look, smooth noise, footsteps, landings), and drops or throws. While carried the
// weapon is away, the object hangs under the camera without gravity and with high drag, ignores
// the player's collider, and the view's downward pitch is narrowed. It lets go by itself when it
// stays pressed against the same static obstacle.
//
// Hub words: HudNotice is HudText, WeaponSwitch is SetWeapon, LandingImpact is FallImpact, Thrust
// is MotorThrottle, ViewForward is LookDirection, QueryButtonPressed is InputGetButtonDown,
// LookInput is LookInputRaw. The camera's BobStep is its StepCallback, PitchLimits its PitchRange.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/TimerHandle.h"
#include "gameplay/interaction/InteractionTarget.h"

#include <string>
#include <vector>

namespace gameplay {

class InteractionManager;

class GrabInteractable : public InteractionTarget {
  LANTERN_OBJECT(GrabInteractable, InteractionTarget)

  static constexpr float kFollowRateScale = 60.0f;  // FollowFactor per 1/60 s
  static constexpr float kInteractPause = 0.5f;     // seconds the manager ignores another grabbable after a drop
  static constexpr float kPitchRestoreDelay = 0.1f;
  static constexpr float kSettleBlendFactor = 1.2f;
  static constexpr float kSettleWobblePause = 2.0f;
  static constexpr float kStuckRayLength = 1.0f;
  static constexpr float kRestRayLift = 0.1f;
  static constexpr float kRestRayLength = 0.2f;

  // Settings.
  std::string GrabText;  // sent to the HUD on each grab; empty sends nothing
  engine::Ref<engine::Texture> CarryCrosshair;
  float StepKick = 0.015f;
  float ImpactFactor = 5.0f;
  float FollowFactor = 0.5f;
  float WobbleSpeed = 0.1f;
  engine::Vector3 WobbleScale{1, 1, 1};
  float ThrowForce = 6.0f;
  bool ThrowSpin = true;
  float Weight = 0;     // share of the player's thrust taken away while carrying
  int StuckFrames = 20;  // contact steps against one obstacle before letting go; 0: never
  // State.
  engine::Vector3 Wobble;
  engine::Vector3 TiltSway;
  float LookSwayX = 0;
  float LookSwayY = 0;
  engine::Vector3 PositionSway;
  engine::Vector3 VelocitySway;
  float VerticalKick = 0;
  engine::Vector3 HeldRotation{1, 1, 1};  // local Euler angles held under the camera
  engine::Ref<engine::Collider> TouchedCollider;
  int TouchCount = 0;
  engine::Vector3 CarryOffset{0, -0.5f, 1.5f};  // right, up, forward of the camera
  float CarryPitchLimit = 0;
  engine::Vector3 EffectiveOffset;
  bool Blending = false;
  float BlendDuration = 0;
  float BlendProgress = 0;
  engine::Ref<InteractionManager> Manager;
  engine::Ref<engine::AudioSource> PlayerAudio;
  int SavedWeapon = 0;
  bool Carrying = false;
  float SavedPitchLimit = 0;
  bool SavedUseGravity = true;
  float SavedDrag = 0;
  float SavedAngularDrag = 0;
  engine::Vector2 SoundPitch{1, 1.5f};
  std::vector<engine::Ref<engine::AudioClip>> GrabClips;
  std::vector<engine::Ref<engine::AudioClip>> DropClips;
  std::vector<engine::Ref<engine::AudioClip>> ThrowClips;
  framework::TimerHandle WobbleTimer;  // while active the carry does not tilt

  void Awake() override;
  void FixedUpdate() override { CarryStep(); }
  void Update() override { InputStep(); }
  void OnCollisionStay(const engine::Collision& collision) override;
  bool TryUse(framework::PlayerEventHub* player) override;

  virtual void CarryStep();
  virtual void InputStep();
  virtual void ReadInput();
  virtual void WobbleStep();
  virtual void PositionStep();
  virtual void RotationStep();
  virtual void WeightStep();
  virtual void DecayStep();
  virtual void Grab();
  virtual void Drop();
  virtual void ReleaseHook();
  virtual void SettleHook();
  // One contact step against `other`, first touching at `point`.
  virtual void ContactStep(engine::Collider* other, const engine::Vector3& point);
  virtual void CaptureHeldRotation();
  virtual void FootstepKick() { VerticalKick += StepKick; }
  virtual void ImpactKick(float impact) { PositionSway.y += ImpactFactor * impact; }
  virtual void StartBlendIfIdle();
  virtual bool WeaponCondition();
  virtual void RestorePitchLimit();
  engine::Coroutine BlendRoutine();

  // Hub handlers, bound while the player has used it.
  void OnFailStart_Interact() { ReleaseHook(); }
  void OnStop_SetWeapon() { StartBlendIfIdle(); }
  bool CanStart_SetWeapon() { return WeaponCondition(); }
  void OnMessage_FallImpact(float impact) { ImpactKick(impact); }

 private:
  framework::FirstPersonEventHub* FirstPersonPlayer() const;
  engine::Collider* PlayerCollider() const;
  bool AttackPressed() const;
};

}  // namespace gameplay
