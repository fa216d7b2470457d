#pragma once
// A simple first-person body moved by physics forces: walks and runs on ground of one tag, jumps
// with a one-second cooldown, is pulled down harder the longer it falls, plays step sounds and
// dips the head rig on a hard landing. It reads the engine's input directly.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace player {

class RigidbodyPlayerController : public engine::Behaviour {
  LANTERN_OBJECT(RigidbodyPlayerController, engine::Behaviour)

  static constexpr const char* kGroundTag = "Ground";
  static constexpr const char* kHorizontalAxis = "Horizontal";
  static constexpr const char* kVerticalAxis = "Vertical";
  static constexpr const char* kJumpButton = "Jump";
  static constexpr const char* kRunButton = "Fire3";

  float MoveSpeedLimit = 7;  // below this speed input forces apply
  float RunSpeed = 7;
  float WalkSpeed = 4;
  float InputForce = 8;
  float JumpForce = 5;      // upward velocity added by a jump
  float StepInterval = 0.7f;  // seconds of walking per step sound; must be above 0
  bool grounded = false;
  float fallForce = 0;
  bool canJump = true;
  float jumpCooldown = 0;  // seconds since the last jump while canJump is false
  engine::Ref<engine::AudioClip> StepClip;
  engine::Ref<engine::AudioClip> LandingClip;
  float stepTimer = 0;

  // Input a subclass may feed otherwise.
  virtual float JumpInput();
  virtual float HorizontalInput();
  virtual float VerticalInput();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void PlayStep();
};

}  // namespace player
