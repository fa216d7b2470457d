#pragma once
// Replays one sound, at most once a second of fixed steps, while a character controller moves.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"

namespace player {

class FootstepPlayer : public engine::Behaviour {
  LANTERN_OBJECT(FootstepPlayer, engine::Behaviour)

  static constexpr float kReplayDelay = 1;  // seconds
  static constexpr float kMovingSpeed = 0.2f;

  engine::Ref<engine::AudioSource> Audio;
  engine::Ref<engine::CharacterController> controller;
  float delay = kReplayDelay;  // seconds of fixed steps until the sound may start again

  void Start() override;
  // Fixed steps, because the delay counts them.
  void FixedUpdate() override;
};

}  // namespace player
