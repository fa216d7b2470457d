/*
 * Adds one to the puzzle's placedCount when the expected object enters and takes one off when it
 * leaves, so several sensors can share one count.
 */
#include "interaction/puzzles/PlacementSensor.h"

#include "engine/physics/Collider.h"
#include "interaction/puzzles/MaterialSwitchPuzzle.h"

namespace interaction {

void PlacementSensor::OnTriggerEnter(engine::Collider* other) {
  if (other->gameObject() == expectedObject.get()) puzzle->placedCount += 1;
}

void PlacementSensor::OnTriggerExit(engine::Collider* other) {
  if (other->gameObject() == expectedObject.get()) puzzle->placedCount -= 1;
}

LANTERN_REGISTER(PlacementSensor) {
  LANTERN_FIELD(expectedObject);
  LANTERN_FIELD(puzzle);
}

}  // namespace interaction
