/*
 * Builds kinds with just the fields the tests depend on; names serve as both asset name and shown
 * name unless a test changes one.
 */
#pragma once
// Item kinds made in code for the item tests, as a level designer's asset files would make them.

#include "engine/scene/ScriptableObject.h"
#include "gameplay/items/ItemDefinition.h"

#include <cstdint>
#include <string>

namespace item_test_kinds {

// Takes no space by default, so space limits matter just to tests that pass a value.
inline gameplay::ItemDefinition* Plain(const std::string& name, float space = 0) {
  auto* kind = engine::ScriptableObject::CreateInstance<gameplay::ItemDefinition>();
  kind->SetName(name);
  kind->ShownName = name;
  kind->Space = space;
  return kind;
}

// Also fills ItemName, which the other two helpers leave alone.
inline gameplay::UnitDefinition* Unit(const std::string& name, float space = 0) {
  auto* kind = engine::ScriptableObject::CreateInstance<gameplay::UnitDefinition>();
  kind->SetName(name);
  kind->ShownName = name;
  kind->ItemName = name;
  kind->Space = space;
  return kind;
}

// A capacity of -1 means no limit; unit may be null, for tests of an incomplete kind.
inline gameplay::UnitHolderDefinition* Holder(const std::string& name, gameplay::UnitDefinition* unit,
                                              int32_t capacity = 10, float space = 0) {
  auto* kind = engine::ScriptableObject::CreateInstance<gameplay::UnitHolderDefinition>();
  kind->SetName(name);
  kind->ShownName = name;
  kind->UnitKind = unit;
  kind->Capacity = capacity;
  kind->Space = space;
  return kind;
}

}  // namespace item_test_kinds
