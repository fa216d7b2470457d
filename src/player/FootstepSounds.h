#pragma once
// Plays a random step sound twice per stride while a character controller moves under input.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

#include <vector>

namespace player {

class FootstepSounds : public engine::Behaviour {
  LANTERN_OBJECT(FootstepSounds, engine::Behaviour)

  static constexpr const char* kHorizontalAxis = "Horizontal";
  static constexpr const char* kVerticalAxis = "Vertical";

  // Entry 0 holds the step played last.
  std::vector<engine::Ref<engine::AudioClip>> StepClips;
  bool moving = false;
  float nextStep = 0.5f;
  float strideCycle = 0;
  float StrideLength = 2;
  float StrideSpeedGain = 0.3f;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::AudioSource> audio;

  void Start() override;
  void Update() override;
};

}  // namespace player
