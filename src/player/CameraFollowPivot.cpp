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
  engine::Transform* former_parent = ownTransform->parent();
  ownTransform->SetParent(pivotTransform.get());
  pivotTransform->SetParent(former_parent);
}

void CameraFollowPivot::Update() {
  if (!FaceCamera || !pivotTransform || !cameraTransform) return;
  const engine::Quaternion rotation = cameraTransform->rotation();
  pivotTransform->LookAt(pivotTransform->position() + rotation * engine::Vector3(0, 0, -1),
                         rotation * engine::Vector3(0, 1, 0));
}

LANTERN_REGISTER(CameraFollowPivot) {
  t.Field("FollowCamera", &CameraFollowPivot::FollowCamera);
  t.Field("FaceCamera", &CameraFollowPivot::FaceCamera);
  t.Field("UseMainCamera", &CameraFollowPivot::UseMainCamera);
  t.Field("pivotObject", &CameraFollowPivot::pivotObject, engine::Access::Private);
  t.Field("ownTransform", &CameraFollowPivot::ownTransform, engine::Access::Private);
  t.Field("cameraTransform", &CameraFollowPivot::cameraTransform, engine::Access::Private);
  t.Field("pivotTransform", &CameraFollowPivot::pivotTransform, engine::Access::Private);
}

}  // namespace player
