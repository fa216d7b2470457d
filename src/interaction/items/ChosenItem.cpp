/*
 * Finds which inventory entry the published choice means and uses it up. Key returns a reference
 * to the inventory's own string, so it reads empty after Take.
 */
#include "interaction/items/ChosenItem.h"

#include "progress/inventory/InventoryManager.h"

#include <algorithm>

namespace interaction {

using progress::InventoryManager;

const std::string& ChosenItem::Key() { return InventoryManager::usedItemKey; }

namespace {

// -1 when the inventory does not hold the chosen item.
int ChosenEntry() {
  const InventoryManager::List& keys = InventoryManager::itemKeys;
  const std::string& key = ChosenItem::Key();
  if (key.empty()) return -1;
  const int used = InventoryManager::usedIndex;
  // With equal keys the published index keeps the exact entry. If it says 0 but the key stands
  // only in entry 2, the search gives 2.
  if (used >= 0 && static_cast<size_t>(used) < keys.size() && keys[static_cast<size_t>(used)] == key) return used;
  const auto found = std::find(keys.begin(), keys.end(), key);
  return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

}  // namespace

void ChosenItem::Take(bool removeEntry) {
  if (removeEntry) {
    // The lookup needs the key and index, so it comes before they are cleared.
    if (const int entry = ChosenEntry(); entry >= 0) InventoryManager::RemoveAt(entry);
  }
  InventoryManager::usedItemKey.clear();
  InventoryManager::usedIndex = -1;
}

}  // namespace interaction
