#pragma once
// Removes a list of objects (and, by default, itself) when the player walks into its trigger.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace effects {

class PlayerTriggerCleanup : public engine::Behaviour {
  LANTERN_OBJECT(PlayerTriggerCleanup, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> listedObjects;
  bool destroySelf = true;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace effects
