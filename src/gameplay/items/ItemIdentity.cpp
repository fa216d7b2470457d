/*
 * Registers getters for an item's kind and id on waking; they read the fields when asked, so later
 * changes are seen.
 */
#include "gameplay/items/ItemIdentity.h"

#include "engine/core/Transform.h"

namespace gameplay {

LANTERN_REGISTER(ItemIdentity) {
  LANTERN_FIELD(Definition);
  LANTERN_FIELD(Id);
}

void ItemIdentity::Awake() {
  DefinitionQuery::Register(transform(), kDefinitionEvent, LANTERN_METHOD(this, &ItemIdentity::GetDefinition));
  IdQuery::Register(transform(), kIdEvent, LANTERN_METHOD(this, &ItemIdentity::GetId));
}

}  // namespace gameplay
