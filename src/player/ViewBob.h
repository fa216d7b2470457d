#pragma once
// The game's own walking feel: bobs and rolls a view transform in the stride rhythm of a
// CharacterMotionAnimator body, dips it on a small spring when the body's vertical velocity jumps
// (landings, take-offs), and plays the body's step, jump and landing sounds.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "player/CharacterMotionAnimator.h"

#include <vector>

namespace player {

class ViewBob : public engine::Behaviour {
  LANTERN_OBJECT(ViewBob, engine::Behaviour)

  static constexpr float kLandingOffsetLimit = 0.3f;
  // Below this horizontal speed the body counts as standing and the bob fades out.
  static constexpr float kWalkingSpeed = 0.1f;

  engine::Ref<engine::Transform> BobTransform;
  float StrideLength = 1.5f;
  float BobHeight = 0.3f;
  float BobRoll = 0.5f;  // degrees
  float BobSway = 0.05f;
  float SpeedBobGain = 0.3f;
  float StrideSpeedGain = 0.3f;
  float LandingDipScale = 3;
  float LandingPitchScale = 60;  // degrees per unit of landing offset
  // No sounds, and no bob at all while the body runs at its run speed.
  bool SilentBob = false;
  // Entry 0 holds the step played last.
  std::vector<engine::Ref<engine::AudioClip>> StepClips;
  engine::Ref<engine::AudioClip> JumpClip;
  engine::Ref<engine::AudioClip> LandClip;
  engine::Ref<CharacterMotionAnimator> body;
  engine::Vector3 restPosition;
  float nextStep = 0.5f;
  float strideCycle = 0;
  float walkBlend = 0;
  float landingOffset = 0;
  float landingVelocity = 0;
  float LandingSpringStiffness = 1.1f;
  float LandingSpringDamping = 0.8f;
  float RestVelocity = 0.05f;
  float RestOffset = 0.05f;
  engine::Vector3 previousPosition;
  engine::Vector3 previousVelocity;
  bool wasGrounded = true;

  void Start() override;
  void Update() override;

 private:
  void PlaySounds(bool grounded);
};

}  // namespace player
