#pragma once
// The kinds of items, made by a level designer as asset files (resources/items/*.asset) and shared
// by reference: an inventory keeps records that point at a kind, never a copy of it. A plain kind,
// a kind of countable unit such as a cartridge (UnitDefinition), a kind that holds units such as a
// firearm with its magazine (UnitHolderDefinition), and a kind with a value nothing here reads.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/ScriptableObject.h"

#include <cstdint>
#include <string>

namespace gameplay {

class ItemDefinition : public engine::ScriptableObject {
  LANTERN_OBJECT(ItemDefinition, engine::ScriptableObject)

  static constexpr const char* kDefaultShownName = "Item";
  static constexpr const char* kFullNameSeparator = " ";

  // Shown to the player; the first argument of the pickup messages.
  std::string ShownName = kDefaultShownName;
  // The second part of the full name and the second argument of the pickup messages.
  std::string SecondName;
  // The fourth argument of the pickup messages; nothing else reads it.
  engine::Ref<engine::Object> MessageExtra;
  // The kind's name in lookups by name (the player inventory reports the current weapon's
  // ammunition by it).
  std::string ItemName;
  // Taken by one item of this kind in an inventory whose space limit is on.
  float Space = 0;

  std::string FullName() const { return ShownName + kFullNameSeparator + SecondName; }
};

// Loose units of such a kind live in an inventory's stock of that kind, never as records.
class UnitDefinition : public ItemDefinition {
  LANTERN_OBJECT(UnitDefinition, ItemDefinition)
};

class UnitHolderDefinition : public ItemDefinition {
  LANTERN_OBJECT(UnitHolderDefinition, ItemDefinition)

  static constexpr int32_t kNoLimit = -1;

  engine::Ref<UnitDefinition> UnitKind;
  int32_t Capacity = 10;  // kNoLimit takes any number
  bool Reloadable = true;        // false: a holder of this kind can only be emptied
  bool RemoveWhenEmpty = false;  // using the last unit removes the holder's record
};

class ValuedItemDefinition : public ItemDefinition {
  LANTERN_OBJECT(ValuedItemDefinition, ItemDefinition)

  float Value = 100;
};

// How pickups and start content treat a kind: by its own class, or failing that its direct base,
// so that a kind of a class derived once more from these is none of them.
enum class ItemClass { Plain, UnitHolder, Unit, Other };
ItemClass ClassOf(const ItemDefinition& definition);

}  // namespace gameplay
