/*
 * Surface values and combining modes that the physics world copies onto Bullet's collision
 * objects.
 */
#pragma once
// How a collider's surface rubs and bounces against others.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

namespace engine {

// The order ranks the modes: when two surfaces differ, the larger value wins, so Average against
// Multiply multiplies.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicsMaterial : public Object {
  LANTERN_OBJECT(PhysicsMaterial, Object)

  PhysicsMaterial() = default;
  explicit PhysicsMaterial(std::string name) { SetName(std::move(name)); }

  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace engine
