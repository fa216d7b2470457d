#pragma once
// A billboard for signs and sprites: takes the pitch and yaw of the main camera (or of a target
// set in the scene) every frame and never its roll, so it stays upright when the view tilts.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gameplay {

class FaceMainCamera : public engine::Behaviour {
  LANTERN_OBJECT(FaceMainCamera, engine::Behaviour)

  engine::Ref<engine::Transform> FaceTarget;  // the main camera when left unset

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> transform_;
};

}  // namespace gameplay
