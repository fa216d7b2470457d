#pragma once
// Shows which variant choice is stored when its scene starts: `secondObject` for 1, `firstObject`
// for 2; nothing stored changes neither.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class VariantIndicator : public engine::Behaviour {
  LANTERN_OBJECT(VariantIndicator, engine::Behaviour)

  engine::Ref<engine::GameObject> firstObject;
  engine::Ref<engine::GameObject> secondObject;

  void Start() override;
};

}  // namespace progress
