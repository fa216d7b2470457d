#pragma once
// The item the player chose in the inventory to use on something: its key and inventory index,
// as the inventory's use action publishes them (InventoryManager::usedItemKey, the interaction
// layer's selectedKey, and usedIndex). A receiver that accepts the item takes it through here.

#include <string>

namespace interaction {

struct ChosenItem {
  // Empty when nothing is chosen.
  static const std::string& Key();
  static bool IsEmpty() { return Key().empty(); }

  // Removes the chosen entry when `removeEntry` (which saves the inventory), then forgets the
  // choice (empty key, index -1). The published index can be stale (it reads 0 before the first
  // inventory manager starts, and the inventory may have changed since), so it is trusted only
  // while its entry holds the chosen key; otherwise the first entry holding the key goes, and
  // with none, or nothing chosen, nothing is removed.
  static void Take(bool removeEntry);
};

}  // namespace interaction
