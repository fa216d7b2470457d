/*
 * Scales the rate by frame time, so 90 degrees per second turns 1.8 degrees in a frame of 0.02
 * seconds.
 */
#include "gameplay/world/ConstantRotation.h"

#include "engine/core/Time.h"

namespace gameplay {

LANTERN_REGISTER(ConstantRotation) {
  LANTERN_FIELD(AngularRate);
  LANTERN_FIELD(Transform);
}

void ConstantRotation::Awake() { Transform = transform(); }

void ConstantRotation::Update() {
  if (Transform) Transform->Rotate(AngularRate * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace gameplay
