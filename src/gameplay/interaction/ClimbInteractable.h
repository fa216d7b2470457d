#pragma once
// A ladder: used, it glides the first-person player onto it, then moves the player up and down it
// from the climbing input (and, unless it climbs straight, the look pitch), plays step sounds, and
// lets go at the top, at the bottom, on jump or on the interact key with a push off. While on it
// the weapon is away, gravity and the player's own controls are off, the view's yaw stays within
// 90 degrees of facing the ladder, and the player does not collide with it. Only a first-person
// player on a character-controller motor climbs.
//
// Hub words: ClimbSpeedFactor is ClimbInput, ControlsEnabled is AllowGameplayInput, WeaponSwitch is
// SetWeapon, ViewForward is LookDirection, QueryButtonHeld and QueryButtonPressed are
// InputGetButton and InputGetButtonDown, LookInput is LookInputRaw.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/Record.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/TimerHandle.h"
#include "gameplay/interaction/InteractionTarget.h"

#include <vector>

namespace player {
class FirstPersonMotor;
}

namespace gameplay {

// The ladder's sounds, played on the player's audio source.
struct ClimbSoundSet {
  engine::Ref<engine::AudioSource> Source;  // filled at first use from the player
  std::vector<engine::Ref<engine::AudioClip>> MountClips;
  std::vector<engine::Ref<engine::AudioClip>> DismountClips;
  float StepRate = 4.0f;
  engine::Vector2 StepPitch{1, 1.5f};
  std::vector<engine::Ref<engine::AudioClip>> StepClips;
  LANTERN_RECORD_FIELDS();
};

class ClimbInteractable : public InteractionTarget {
  LANTERN_OBJECT(ClimbInteractable, InteractionTarget)

  static constexpr float kMountPitch = 45.0f;         // degrees looked up or down by the mount
  static constexpr float kMountFromBelowSlowdown = 1.25f;
  static constexpr float kStraightClimbFactor = 0.75f;
  static constexpr float kStraightStepSpacing = 3.0f;  // step intervals are this much longer climbing straight
  static constexpr float kTopMargin = 0.25f;           // controller heights below the top that let go
  static constexpr float kYawFreedom = 90.0f;

  float MinClimbSpeed = 3.0f;
  float ClimbRate = 16.0f;
  float MountGlideSpeed = 5.0f;  // units per second; slower by 1.25 from below
  float ClimbDistance = 1.0f;    // kept between the player and the ladder's surface
  float MaxApproachSpeed = 7.0f;
  float RemountDelay = 1.0f;     // seconds
  bool TurnPitchOnMount = false;
  bool StraightClimb = true;
  float DismountPush = 0.2f;
  ClimbSoundSet Sounds;
  int SavedWeapon = 0;
  bool Climbing = false;
  float NextAllowedTime = 0;
  engine::Vector3 ClimbDirection;  // the view's forward at the end of the mount
  engine::Vector2 MountLook;       // pitch, yaw at the end of the mount
  framework::TimerHandle StepTimer;
  engine::Ref<engine::AudioClip> CurrentClip;
  engine::Ref<engine::AudioClip> LastClip;

  void Awake() override;
  void FixedUpdate() override { PhysicsStep(); }
  void Update() override { FrameStep(); }
  bool TryUse(framework::PlayerEventHub* player) override;
  void EndInteraction() override;

  virtual void OnClimbStart();
  virtual void PlayRandomClip(const std::vector<engine::Ref<engine::AudioClip>>& clips);
  virtual engine::Coroutine MountRoutine();
  virtual void OnClimbStop();
  virtual engine::Coroutine LevelPitchRoutine();
  virtual bool ReleaseCondition();
  virtual void PhysicsStep();
  virtual void FrameStep();
  virtual void EndHook() { EndInteraction(); }
  virtual void ClimbStep();
  virtual engine::Vector3 ClimbPosition();
  virtual void CheckRelease();
  virtual void PlayStepSound() { PlayRandomClip(Sounds.StepClips); }
  // The height of the transform plus half the height of its collider's bounds.
  static float LadderTop(engine::Transform* ladder);

  // Hub handlers, bound while the player uses the ladder.
  void OnStart_Climb() { OnClimbStart(); }
  void OnStop_Climb() { OnClimbStop(); }
  bool CanStart_Crouch() { return ReleaseCondition(); }
  void OnStart_Dead() { EndHook(); }

  framework::FirstPersonEventHub* FirstPersonPlayer() const;

 private:
  player::FirstPersonMotor* FirstPersonMotor() const;
  engine::CharacterController* PlayerController() const;
  // Ignores or restores collisions between the player's controller and the ladder, when both are on.
  void IgnoreLadderCollision(bool ignore);
  void EndClimb();
};

}  // namespace gameplay
