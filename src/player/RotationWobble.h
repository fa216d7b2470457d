#pragma once
// Swings an object's rotation back and forth around the rotation it woke with, on one cosine wave
// per axis: a hanging lamp, a buoy, a sign in the wind.
// The creatures call it `SmoothNoiseWobble`.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace player {

class RotationWobble : public engine::Behaviour {
  LANTERN_OBJECT(RotationWobble, engine::Behaviour)

  engine::Vector3 amplitude{0, 0.1f, 0};  // peak swing per axis, degrees
  engine::Vector3 rate{0, 4, 0};          // angular frequency per axis, radians per second
  // Extra turn about the world up axis, degrees; drawn in [0, 1] at each enable when random is set.
  float offset = 0;
  bool random = false;
  // Adds the wave along the object's own axes to its local angles instead of to the initial ones.
  bool local = false;
  // Eases towards the target rotation by Time.deltaTime a frame instead of setting it.
  bool smooth = false;

  // Caches the transform and takes the initial pose, once.
  void Awake() override;
  // Puts the object back at its initial pose and draws the random offset.
  void OnEnable() override;
  void Update() override;

  const engine::Vector3& initialEulerAngles() const { return initialEulerAngles_; }
  const engine::Vector3& currentWave() const { return currentWave_; }

 private:
  engine::Ref<engine::Transform> transform_;
  engine::Vector3 initialEulerAngles_;
  // An axis whose rate or amplitude is 0 keeps the value it last had here.
  engine::Vector3 currentWave_;
};

}  // namespace player
