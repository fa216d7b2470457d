#pragma once
// Puts a pivot between its object and the object's parent and keeps that pivot facing the camera,
// upright in the camera's frame (a billboard).

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace player {

class CameraFollowPivot : public engine::Behaviour {
  LANTERN_OBJECT(CameraFollowPivot, engine::Behaviour)

  // The pivot's name is this prefix followed by the object's name.
  static constexpr const char* kPivotPrefix = "Pivot of ";

  engine::Ref<engine::Camera> FollowCamera;
  bool FaceCamera = true;
  // Takes the main camera at start, and turns facing on with it.
  bool UseMainCamera = true;
  engine::Ref<engine::GameObject> pivotObject;
  engine::Ref<engine::Transform> ownTransform;
  engine::Ref<engine::Transform> cameraTransform;
  engine::Ref<engine::Transform> pivotTransform;

  void Start() override;
  void Update() override;
};

}  // namespace player
