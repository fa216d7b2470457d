/*
 * Translates the name of the touching face into a digit of the lock, on each trigger call while
 * the view is open and no pointer is held.
 */
#include "interaction/puzzles/WheelDigitSensor.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "interaction/ListElement.h"
#include "interaction/puzzles/CombinationWheelLock.h"

namespace interaction {

void WheelDigitSensor::OnTriggerStay(engine::Collider* other) {
  CombinationWheelLock& lock = *lockReference;
  if (lock.playerObject->activeSelf() || !lock.viewObject->activeSelf()) return;
  if (engine::Input::GetPointerButton()) return;  // a finger on the screen holds the reading too
  const std::string& face = other->gameObject()->name();
  // The name decides the wheel as well as the digit: a match at wheel 1, position 4 writes 5 to
  // digits[1]. An unknown name leaves the digits unchanged.
  for (int wheel = 0; wheel < CombinationWheelLock::kWheelCount; ++wheel)
    for (int position = 0; position < CombinationWheelLock::kFacesPerWheel; ++position)
      if (face == CombinationWheelLock::kFaceNames[wheel][position]) ElementAt(lock.digits, wheel) = position + 1;
}

LANTERN_REGISTER(WheelDigitSensor) { LANTERN_FIELD(lockReference); }

}  // namespace interaction
