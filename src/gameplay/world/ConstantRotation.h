#pragma once
// Turns a decorative object (a fan, a sign, a spinning prop) at a steady rate in its own space.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace gameplay {

class ConstantRotation : public engine::Behaviour {
  LANTERN_OBJECT(ConstantRotation, engine::Behaviour)

  engine::Vector3 AngularRate{0, 90, 0};  // degrees per second about the local axes
  engine::Ref<engine::Transform> Transform;

  void Awake() override;
  void Update() override;
};

}  // namespace gameplay
