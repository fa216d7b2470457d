#pragma once
// Moves an object back and forth around the position it woke with, on one cosine wave per axis:
// floating pickups, bobbing boats. A random phase keeps several copies from moving in step.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace player {

class PositionWobble : public engine::Behaviour {
  LANTERN_OBJECT(PositionWobble, engine::Behaviour)

  engine::Vector3 amplitude{0, 0.1f, 0};  // peak displacement per axis, world units
  engine::Vector3 rate{0, 4, 0};          // angular frequency per axis, radians per second
  // Seconds added to the game time before the wave is taken; drawn in [0, 1] at each enable when
  // random is set.
  float phase = 0;
  float height = 0;  // constant lift along the world up axis
  bool random = false;
  // Takes the wave along the object's own axes.
  bool local = false;

  // Caches the transform and takes the initial position, once.
  void Awake() override;
  // Puts the object back at its initial position and draws the random phase.
  void OnEnable() override;
  void Update() override;

  const engine::Vector3& initialPosition() const { return initialPosition_; }
  const engine::Vector3& currentWave() const { return currentWave_; }

 private:
  engine::Ref<engine::Transform> transform_;
  engine::Vector3 initialPosition_;
  // An axis whose rate or amplitude is 0 keeps the value it last had here.
  engine::Vector3 currentWave_;
};

}  // namespace player
