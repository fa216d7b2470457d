/*
 * Registers the fields of the item kinds and sorts a kind into an ItemClass by comparing type
 * addresses, its own class first and then one base up.
 */
#include "gameplay/items/ItemDefinition.h"

namespace gameplay {

LANTERN_REGISTER(ItemDefinition) {
  LANTERN_FIELD(ShownName);
  LANTERN_FIELD(SecondName);
  LANTERN_FIELD(MessageExtra);
  LANTERN_FIELD(ItemName);
  LANTERN_FIELD(Space);
}

LANTERN_REGISTER(UnitDefinition) {}

LANTERN_REGISTER(UnitHolderDefinition) {
  LANTERN_FIELD(UnitKind);
  LANTERN_FIELD(Capacity);
  LANTERN_FIELD(Reloadable);
  LANTERN_FIELD(RemoveWhenEmpty);
}

LANTERN_REGISTER(ValuedItemDefinition) { LANTERN_FIELD(Value); }

namespace {

ItemClass ExactClass(const engine::Type& type) {
  if (&type == &ItemDefinition::StaticType()) return ItemClass::Plain;
  if (&type == &UnitHolderDefinition::StaticType()) return ItemClass::UnitHolder;
  if (&type == &UnitDefinition::StaticType()) return ItemClass::Unit;
  return ItemClass::Other;
}

}  // namespace

ItemClass ClassOf(const ItemDefinition& definition) {
  const engine::Type& type = definition.GetType();
  const ItemClass own = ExactClass(type);
  // ValuedItemDefinition is Other by itself, but its base is ItemDefinition, so it counts as
  // Plain; a class derived from it would stay Other.
  if (own != ItemClass::Other || type.Base() == nullptr) return own;
  return ExactClass(*type.Base());
}

}  // namespace gameplay
