#pragma once
// A goal position of a MaterialSwitchPuzzle: a trigger that counts its one expected marker in
// while the marker is inside it. Any other object passing through changes nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace interaction {

class MaterialSwitchPuzzle;

class PlacementSensor : public engine::Behaviour {
  LANTERN_OBJECT(PlacementSensor, engine::Behaviour)

  engine::Ref<engine::GameObject> expectedObject;
  engine::Ref<MaterialSwitchPuzzle> puzzle;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace interaction
