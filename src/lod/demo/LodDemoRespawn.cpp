/*
 * Start records the position that Update later restores; without a main camera, Update does
 * nothing.
 */
#include "lod/demo/LodDemoRespawn.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace lod {

void LodDemoRespawn::Start() { startPosition = transform()->position(); }

void LodDemoRespawn::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  // With the camera at z 5, an object at -5 stays and one at -5.1 goes back.
  if (transform()->position().z < camera->transform()->position().z - kDistanceBehind)
    transform()->SetPosition(startPosition);
}

LANTERN_REGISTER(LodDemoRespawn) { LANTERN_FIELD(startPosition); }

}  // namespace lod
