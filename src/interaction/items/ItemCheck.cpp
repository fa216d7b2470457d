/*
 * Tests the item key against the choice or the whole inventory, as the member's row says, and
 * starts the matching answer by its registered name. Each answer joins its text and leaves the
 * timing to the prompt line.
 */
#include "interaction/items/ItemCheck.h"

#include "interaction/PromptLabel.h"
#include "interaction/items/ChosenItem.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/inventory/InventoryManager.h"

namespace interaction {

void ItemCheck::CheckItem() {
  const bool match = member_.test == Test::ChosenIsItem ? ChosenItem::Key() == itemKey
                                                        : progress::InventoryManager::Contains(itemKey);
  StartCoroutine(match ? kShowItemMatch : kShowItemMismatch);
}

engine::Coroutine ItemCheck::ShowItemMatch() {
  // The text is built from itemKey, not from the choice, so clearing the choice first does not
  // change it.
  if (member_.takesItem) ChosenItem::Take(true);
  return PromptLabel::ShowFor(member_.matchPrefix + itemKey + member_.matchSuffix, kMessageTime);
}

engine::Coroutine ItemCheck::ShowItemMismatch() {
  return PromptLabel::ShowFor(member_.mismatchPrefix + itemKey + member_.mismatchSuffix, kMessageTime);
}

LANTERN_REGISTER(ItemCheck) {
  LANTERN_FIELD(itemKey);
  LANTERN_CALLABLE(CheckItem);
  LANTERN_CALLABLE_ALIAS(CheckItem, InteractionVocabulary::kUse);
  LANTERN_CALLABLE(ShowItemMatch);
  LANTERN_CALLABLE(ShowItemMismatch);
}

// These add no entries; their constructors pick the row.
LANTERN_REGISTER(TimedSequenceD) {}
LANTERN_REGISTER(TimedSequenceE) {}
LANTERN_REGISTER(TimedSequenceF) {}

}  // namespace interaction
