#pragma once
// Decorative motion, every frame of scaled time: ConstantMover slides along the object's own axes,
// Spinner turns about them, HoverDrift sends the object off with a slightly random velocity and
// acceleration under a pull along the world's vertical, and TargetLooker keeps facing a target.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace interaction {

class ConstantMover : public engine::Behaviour {
  LANTERN_OBJECT(ConstantMover, engine::Behaviour)

  float speedX = 0;
  float speedY = 1;
  float speedZ = 0;

  void Update() override;
};

class Spinner : public engine::Behaviour {
  LANTERN_OBJECT(Spinner, engine::Behaviour)

  float rateX = 90;
  float rateY = 0;
  float rateZ = 0;

  void Update() override;
};

class HoverDrift : public engine::Behaviour {
  LANTERN_OBJECT(HoverDrift, engine::Behaviour)

  engine::Vector3 velocity{0, 1, 0};
  engine::Vector3 velocityJitter;
  engine::Vector3 acceleration;
  engine::Vector3 accelerationJitter;
  float gravity = -10;
  // From one second on each frame multiplies the velocity by it.
  float damping = 1.0f;
  float dampingTarget = 0;
  float elapsed = 0;
  float snapThreshold = 0.001f;
  float verticalSpeed = 0;

  void Start() override;
  void Update() override;

 private:
  float Damped(float component);
};

class TargetLooker : public engine::Behaviour {
  LANTERN_OBJECT(TargetLooker, engine::Behaviour)

  engine::Ref<engine::Transform> target;

  void Update() override;
};

}  // namespace interaction
