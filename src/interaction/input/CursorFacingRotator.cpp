/*
 * Takes the object's position to screen space, measures the angle to the pointer there and writes
 * it as the local rotation, replacing the earlier one.
 */
#include "interaction/input/CursorFacingRotator.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "interaction/Required.h"
#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

void CursorFacingRotator::Turn() {
  const engine::Vector3 onScreen = Required(engine::Camera::main()).WorldToScreenPoint(transform()->position());
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // Atan2 takes y first; a pointer straight above the object gives 90 degrees, so Euler x becomes
  // -90.
  const float angle = engine::Mathf::Atan2(pointer.y - onScreen.y, pointer.x - onScreen.x) * engine::Mathf::Rad2Deg;
  transform()->SetLocalRotation(engine::Quaternion::Euler(-angle, 90, 0));
}

LANTERN_REGISTER(CursorFacingRotator) {
  LANTERN_CALLABLE(Turn);
  LANTERN_CALLABLE_ALIAS(Turn, engine::PointerMessages::kDrag);
}

}  // namespace interaction
