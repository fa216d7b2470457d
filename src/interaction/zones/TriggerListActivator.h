#pragma once
// Sets a list of objects active or inactive when the player walks in, then (by default) removes
// the trigger. TriggerListActivatorB is the same component under the second name the scenes use.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace interaction {

class TriggerListActivator : public engine::Behaviour {
  LANTERN_OBJECT(TriggerListActivator, engine::Behaviour)

  std::vector<engine::Ref<engine::GameObject>> objects;
  bool activeValue = true;
  bool destroyAfter = true;

  void OnTriggerEnter(engine::Collider* other) override;
};

class TriggerListActivatorB : public TriggerListActivator {
  LANTERN_OBJECT(TriggerListActivatorB, TriggerListActivator)
};

// Moves `child` under `newParent` (or to the scene root) when the player walks in.
class TriggerReparent : public engine::Behaviour {
  LANTERN_OBJECT(TriggerReparent, engine::Behaviour)

  engine::Ref<engine::GameObject> child;
  engine::Ref<engine::GameObject> newParent;
  bool destroyAfter = true;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace interaction
