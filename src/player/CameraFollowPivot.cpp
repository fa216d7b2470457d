/*
 * Start splices the pivot into the hierarchy once; Update then turns the pivot, not the object,
 * which keeps its own local rotation. Without a camera Start builds nothing and Update does
 * nothing.
 */
#include "player/CameraFollowPivot.h"

#include <string>

namespace player {

void CameraFollowPivot::Start() {
  ownTransform = transform();
  if (UseMainCamera) {
    FollowCamera = engine::Camera::main();
    FaceCamera = true;
  }
  if (!FollowCamera) return;
  cameraTransform = FollowCamera->transform();
  pivotObject = engine::GameObject::Create(std::string(kPivotPrefix) + gameObject()->name());
  pivotTransform = pivotObject->transform();
  pivotTransform->SetPosition(ownTransform->position());
  // Read before the object is reparented; afterwards parent() would be the pivot itself.
  engine::Transform* former_parent = ownTransform->parent();
  ownTransform->SetParent(pivotTransform.get());
  pivotTransform->SetParent(former_parent);
}

void CameraFollowPivot::Update() {
  if (!FaceCamera || !pivotTransform || !cameraTransform) return;
  const engine::Quaternion rotation = cameraTransform->rotation();
  // Aims along the camera's backward direction rather than at its position, so the pivot stays
  // parallel to the view plane.
  pivotTransform->LookAt(pivotTransform->position() + rotation * engine::Vector3(0, 0, -1),
                         rotation * engine::Vector3(0, 1, 0));
}

LANTERN_REGISTER(CameraFollowPivot) {
  LANTERN_FIELD(FollowCamera);
  LANTERN_FIELD(FaceCamera);
  LANTERN_FIELD(UseMainCamera);
  LANTERN_FIELD(pivotObject, Private);
  LANTERN_FIELD(ownTransform, Private);
  LANTERN_FIELD(cameraTransform, Private);
  LANTERN_FIELD(pivotTransform, Private);
}

}  // namespace player
