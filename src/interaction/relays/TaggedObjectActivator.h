#pragma once
// Shows an object when the player enters or stays in its trigger, unless a dialogue runs: it
// activates `target`, optionally hands `playerValue` to the player, then hides the objects of
// `deactivateList`. Entering activates the target again even when it is active already; staying
// leaves an active target alone.
//
// The player's component that takes `playerValue` is its key-toggled light
// (player::KeyToggledBehaviour), whose first setting is the light it switches.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

#include <vector>

namespace interaction {

class TaggedObjectActivator : public engine::Behaviour {
  LANTERN_OBJECT(TaggedObjectActivator, engine::Behaviour)

  engine::Ref<engine::GameObject> target;
  // Missing entries are skipped.
  std::vector<engine::Ref<engine::GameObject>> deactivateList;
  bool writeToPlayer = false;
  engine::Ref<engine::Light> playerValue;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;

 private:
  void Activate(const engine::Collider* other);
};

}  // namespace interaction
