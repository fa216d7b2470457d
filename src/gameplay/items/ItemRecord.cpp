/*
 * Keeps a holder's unit count within zero and its capacity, and tells the owning inventory about
 * changes. AddUnits and RemoveUnits note the old count, let the raw methods change it and finish
 * in FinishChange. The raw methods and TrimToCapacity touch only the count, so a caller using them
 * directly must do any space booking itself.
 */
#include "gameplay/items/ItemRecord.h"

#include "framework/FrameworkUtility.h"
#include "gameplay/items/ItemInventory.h"

#include <algorithm>
#include <cstdint>

namespace gameplay {

void ItemRecord::AssignNewId() { Id = framework::FrameworkUtility::UniqueID(); }

UnitHolderRecord::UnitHolderRecord(UnitHolderDefinition* definition, int32_t id, ItemInventory* inventory)
    : ItemRecord(definition, id), UnitKind(definition ? definition->UnitKind.get() : nullptr), Inventory(inventory) {}

UnitHolderRecord::UnitHolderRecord(UnitDefinition* unitKind, ItemInventory* inventory)
    : ItemRecord(nullptr, 0), UnitKind(unitKind), Inventory(inventory) {}

UnitHolderDefinition* UnitHolderRecord::HolderDefinition() const {
  return static_cast<UnitHolderDefinition*>(Definition.get());
}

// Reads the kind again on each call and overwrites OwnCapacity, so a value from SetCapacity lasts
// only for a record without a kind.
int32_t UnitHolderRecord::GetCapacity() {
  if (UnitHolderDefinition* definition = HolderDefinition()) OwnCapacity = definition->Capacity;
  return OwnCapacity;
}

void UnitHolderRecord::SetCapacity(int32_t value) { OwnCapacity = std::max(kNoLimit, value); }

bool UnitHolderRecord::AddUnitsRaw(int32_t n) {
  const UnitHolderDefinition* definition = HolderDefinition();
  if (definition != nullptr && !definition->Reloadable) return false;
  const int32_t capacity = GetCapacity();
  // kNoLimit is -1, so without the first test any count from 0 up would look full.
  if (capacity != kNoLimit && Count >= capacity) return false;
  n = std::max(0, n);
  if (n == 0) return false;
  // Wide, so that a stock without limit never wraps around.
  const int64_t sum = static_cast<int64_t>(Count) + n;
  Count = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
  // With capacity 10, Count 8 and n 5 the sum is 13, Count becomes 10 and the call still succeeds.
  if (capacity != kNoLimit && capacity < Count) Count = capacity;
  return true;
}

bool UnitHolderRecord::RemoveUnitsRaw(int32_t n) {
  if (Count <= 0) return false;
  n = std::max(0, n);
  if (n == 0) return false;
  Count = std::max(0, Count - n);
  return true;
}

bool UnitHolderRecord::AddUnits(int32_t n) {
  PreviousCount = Count;
  return FinishChange(AddUnitsRaw(n), true);
}

bool UnitHolderRecord::RemoveUnits(int32_t n) {
  PreviousCount = Count;
  return FinishChange(RemoveUnitsRaw(n), false);
}

bool UnitHolderRecord::FinishChange(bool result, bool adding) {
  LastResult = result;
  ItemInventory* inventory = Inventory.get();
  if (inventory == nullptr) return result;
  if (inventory->SpaceLimitEnabled && result && !IsLooseStock() &&
      inventory->SpaceRule == ItemInventory::kUnitsInsideHolders) {
    // The booking uses the real change, not the number asked for: at Space 0.5, going from 8 to 10
    // books 1.0 however many units were offered.
    const float unitSpace = UnitKind ? UnitKind->Space : 0.0f;
    const float change = adding ? unitSpace * static_cast<float>(Count - PreviousCount)
                                : -unitSpace * static_cast<float>(PreviousCount - Count);
    inventory->SetUsedSpace(inventory->GetUsedSpace() + change);
  }
  // Runs after a failed change too, once the space is up to date.
  inventory->OnChanged();
  return result;
}

int32_t UnitHolderRecord::TrimToCapacity() {
  const int32_t before = Count;
  const int32_t capacity = GetCapacity();
  if (capacity != kNoLimit) Count = std::min(Count, capacity);
  Count = std::max(0, Count);
  return before - Count;
}

}  // namespace gameplay
