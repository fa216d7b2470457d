/*
 * Casts a ray from the main camera through the pointer and puts an unrotated copy of the prefab at
 * the hit point; without a held button, a camera, a prefab or a hit the frame passes without a
 * copy.
 */
#include "effects/demo/ClickRaycastSpawner.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace effects {

LANTERN_REGISTER(ClickRaycastSpawner) { LANTERN_FIELD(prefab); }

void ClickRaycastSpawner::Update() {
  if (!engine::Input::GetMouseButton(0)) return;
  engine::Camera* camera = engine::Camera::main();
  const engine::GameObject* original = prefab.get();
  if (camera == nullptr || original == nullptr) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
  const engine::Vector3 at = hit.point();
  const engine::Quaternion unrotated = engine::Quaternion::identity();
  Instantiate(original, at, unrotated);
}

}  // namespace effects
