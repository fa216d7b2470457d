/*
 * Start settles which transform to follow, and Update copies its world angles into the local ones,
 * then strips the roll.
 */
#include "gameplay/world/FaceMainCamera.h"

#include "engine/render/Camera.h"

namespace gameplay {

LANTERN_REGISTER(FaceMainCamera) {
  LANTERN_FIELD(FaceTarget);
  LANTERN_FIELD(transform_, Private);
}

void FaceMainCamera::Awake() { transform_ = transform(); }

void FaceMainCamera::Start() {
  if (FaceTarget) return;
  if (engine::Camera* camera = engine::Camera::main()) FaceTarget = camera->transform();
}

void FaceMainCamera::Update() {
  if (FaceTarget) transform_->SetLocalEulerAngles(FaceTarget->eulerAngles());
  // Runs without a target too, so the object's own roll is still levelled.
  const engine::Vector3 angles = transform_->localEulerAngles();
  transform_->SetLocalEulerAngles(engine::Vector3(angles.x, angles.y, 0));
}

}  // namespace gameplay
