#pragma once
// Enters a close-up view when the object is used: the cursor is freed, the first-person player is
// hidden, the view shown, the used object's collider switched off (so the ray cannot hit it
// meanwhile) and play suspended. A material chooser's leave button (SpriteMaterialButton) reverses
// it with the same three objects.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace interaction {

class ColliderActivator : public engine::Behaviour {
  LANTERN_OBJECT(ColliderActivator, engine::Behaviour)

  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<engine::GameObject> viewObject;
  engine::Ref<engine::GameObject> colliderObject;

  void Enter();
};

}  // namespace interaction
