#pragma once
// Gives its object's rigid body one impulse and a random spin when it starts: thrown-off parts and
// spawned pieces leave with a little life of their own.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace gameplay {

class RigidbodyKick : public engine::Behaviour {
  LANTERN_OBJECT(RigidbodyKick, engine::Behaviour)

  engine::Vector3 KickImpulse{0, 5, 0};
  float KickSpin = 0.2f;  // times the Euler angles of a random rotation

  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace gameplay
