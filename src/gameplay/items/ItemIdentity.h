#pragma once
// Marks a scene object, above all each weapon under the player's weapon selector, as the physical
// form of an item kind and id, so that the player inventory knows which item a weapon stands for.
// Others ask it through two value getters it registers on its own transform when it wakes:
// QueryItemDefinition and QueryItemId. (Another part of the game calls it ItemIdentifier.)

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/TargetEventChannel.h"
#include "gameplay/items/ItemDefinition.h"

#include <cstdint>

namespace gameplay {

class ItemIdentity : public engine::Behaviour {
  LANTERN_OBJECT(ItemIdentity, engine::Behaviour)

  static constexpr const char* kDefinitionEvent = "QueryItemDefinition";
  static constexpr const char* kIdEvent = "QueryItemId";
  using DefinitionQuery = framework::TargetEventChannel<ItemDefinition*()>;
  using IdQuery = framework::TargetEventChannel<int32_t()>;

  engine::Ref<ItemDefinition> Definition;
  int32_t Id = 0;

  // Registers the two getters; they stay registered for the object's life.
  void Awake() override;

  ItemDefinition* GetDefinition() const { return Definition.get(); }
  int32_t GetId() const { return Id; }
};

}  // namespace gameplay
