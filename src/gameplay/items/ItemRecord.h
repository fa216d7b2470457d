#pragma once
// What an inventory holds of an item: a record pointing at the item's kind, with an id for an item
// of a particular identity (0 for none), and for a kind that holds units a holder record with its
// unit count and every rule on counts and capacities. A holder record without a kind is an
// inventory's internal stock of loose units of one unit kind. Records are compared by identity;
// inventories keep them by shared pointer, so a record removed from an inventory stays valid for
// whoever still holds it.

#include "engine/core/Ref.h"
#include "gameplay/items/ItemDefinition.h"

#include <cstdint>
#include <memory>

namespace gameplay {

class ItemInventory;
class UnitHolderRecord;

class ItemRecord {
 public:
  ItemRecord(ItemDefinition* definition, int32_t id) : Definition(definition), Id(id) {}
  virtual ~ItemRecord() = default;

  engine::Ref<ItemDefinition> Definition;  // none only for a stock
  int32_t Id = 0;

  // A new unique id.
  virtual void AssignNewId();
  // This record as a holder record; nullptr for a record of an item without units.
  virtual UnitHolderRecord* AsHolder() { return nullptr; }
};

class UnitHolderRecord : public ItemRecord {
 public:
  static constexpr int32_t kNoLimit = -1;

  // An ordinary holder, loaded with its kind's unit kind.
  UnitHolderRecord(UnitHolderDefinition* definition, int32_t id, ItemInventory* inventory);
  // A stock of loose units of one kind.
  UnitHolderRecord(UnitDefinition* unitKind, ItemInventory* inventory);

  UnitHolderRecord* AsHolder() override { return this; }

  engine::Ref<UnitDefinition> UnitKind;
  int32_t Count = 0;
  // A stock's capacity; for a holder of a kind, its kind's Capacity as last read.
  int32_t OwnCapacity = kNoLimit;
  engine::Ref<ItemInventory> Inventory;
  bool LastResult = false;    // of the last AddUnits or RemoveUnits
  int32_t PreviousCount = 0;  // Count before it

  // Fails when nothing was held or n is not above 0; takes fewer when fewer are held.
  virtual bool RemoveUnitsRaw(int32_t n);
  // Fails for a kind that is not reloadable, when full or when n is not above 0; what does not
  // fit is dropped, and the addition still succeeds.
  virtual bool AddUnitsRaw(int32_t n);
  virtual bool IsLooseStock() const { return !Definition; }
  // The raw change, plus the owning inventory's space booking (units inside holders, space rule
  // 0) and change hook. Loose units in a stock book no space here.
  virtual bool AddUnits(int32_t n);
  virtual bool RemoveUnits(int32_t n);
  // Cuts Count down to the capacity; answers how many units were cut.
  virtual int32_t TrimToCapacity();

  int32_t GetCapacity();
  // Below kNoLimit stores kNoLimit.
  void SetCapacity(int32_t value);
  // The holder's kind; null for a stock.
  UnitHolderDefinition* HolderDefinition() const;

 private:
  bool FinishChange(bool result, bool adding);
};

using ItemRecordPtr = std::shared_ptr<ItemRecord>;
using UnitHolderRecordPtr = std::shared_ptr<UnitHolderRecord>;

}  // namespace gameplay
