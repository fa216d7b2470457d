#pragma once
// Reads one wheel of a CombinationWheelLock: a trigger at the wheel's reading position that writes
// the digit of the face resting in it into the lock. Only while the lock's view is open, and not
// while the mouse button or a finger is held, so a face is read once it has come to rest after a
// drag.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace interaction {

class CombinationWheelLock;

class WheelDigitSensor : public engine::Behaviour {
  LANTERN_OBJECT(WheelDigitSensor, engine::Behaviour)

  engine::Ref<CombinationWheelLock> lockReference;

  void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace interaction
