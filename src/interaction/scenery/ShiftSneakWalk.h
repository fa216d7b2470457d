#pragma once
// A slow, silent walk for a player on the standard character motor: while Left Shift is held the
// motor's top speeds drop by 3 and no step sound plays; otherwise a step sound plays whenever the
// player has moved and is not jumping.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/standard/CharacterMotor.h"

namespace interaction {

class ShiftSneakWalk : public engine::Behaviour {
  LANTERN_OBJECT(ShiftSneakWalk, engine::Behaviour)

  static constexpr const char* kLabel = "Hold Left Shift to sneak";
  static constexpr float kSpeedDrop = 3.0f;
  // Movement below this in a frame is standing still.
  static constexpr float kStepThreshold = 0.01f;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  struct Speeds {
    float forward = 0;
    float sideways = 0;
    float backwards = 0;
  };
  void Apply(const Speeds& speeds);
  void StepSound();

  engine::Vector3 last_position_;
  engine::Ref<engine::CharacterMotor> motor_;
  Speeds normal_;
  Speeds reduced_;
};

}  // namespace interaction
