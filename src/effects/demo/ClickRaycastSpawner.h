#pragma once
// Places an effect where the pointer's ray hits the scene, one a frame while the left mouse
// button is held.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace effects {

class ClickRaycastSpawner : public engine::Behaviour {
  LANTERN_OBJECT(ClickRaycastSpawner, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> prefab;

  void Update() override;
};

}  // namespace effects
