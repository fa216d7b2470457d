#include "progress/inventory/InventoryActionButton.h"

#include "progress/inventory/InventoryManager.h"

namespace progress {

void InventoryActionButton::Activate() {
  if (mode == kPutBack) {
    // The entry stays in the inventory; only its use ends, which also takes its icon off the screen.
    InventoryManager::selectedSlot = -1;
    InventoryManager::usedItemKey.clear();
    InventoryManager::usedIndex = -1;
  } else if (mode == kUse) {
    InventoryManager::UseSelected();
  }
}

LANTERN_REGISTER(InventoryActionButton) {
  LANTERN_FIELD(mode);
  LANTERN_CALLABLE(Activate);
}

}  // namespace progress
