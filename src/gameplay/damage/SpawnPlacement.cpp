/*
 * Tests a position for blockers and shifts it until it is free or on the ground. The search moves
 * it only sideways and the drop only up or down, and each uses its own layer mask.
 */
#include "gameplay/damage/SpawnPlacement.h"

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/LayerUtility.h"

namespace gameplay {

using engine::Vector3;

bool SpawnPlacement::IsBlocked(float radius) const {
  return engine::Physics::CheckSphere(Position, radius, framework::LayerUtility::SpawnBlockerMask);
}

bool SpawnPlacement::TryFindFreePosition(SpawnPlacement& placement, int attempts, float radius) {
  // One attempt per step; the step made with the second-to-last attempt is the last one tested.
  for (; attempts >= 2; --attempts) {
    if (!placement.IsBlocked(radius)) return true;
    // Steps add up, so the search wanders outward from the start. On failure the placement keeps
    // its last, untested position, and callers must not use it.
    const Vector3 step = engine::Random::insideUnitSphere();
    placement.Position.x += step.x;
    placement.Position.z += step.z;
  }
  engine::Debug::LogWarning(kTooFewAttemptsWarning);
  return false;
}

void SpawnPlacement::DropToGround(SpawnPlacement& placement, float radius, float height) {
  if (height == 0) return;
  engine::RaycastHit hit;
  // With height 2.5 and a position at y 10, the cast starts at 12.5 and travels 5 down; ground hit
  // at 8 gives a y of 8.05.
  if (engine::Physics::SphereCast(placement.Position + Vector3::up() * height, radius, Vector3::down(), hit,
                                  height * 2, framework::LayerUtility::PlayerBlockerMask))
    placement.Position.y = hit.point().y + kGroundClearance;
}

}  // namespace gameplay
