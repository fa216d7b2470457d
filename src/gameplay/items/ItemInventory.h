#pragma once
// The item inventory of an object: plain items, unit holders with their loaded units, and one
// internal stock of loose units per unit kind. It enforces optional caps per kind and an optional
// space limit, answers lookups by kind, id and name, loads holders from the stocks, and can put its
// content back to what it held when it woke. Other objects reach it directly or through seven
// target events it registers on its own transform while enabled (the item pickup sends them
// upwards from the collider it touched). The player's inventory derives from it.
//
// Giving, removing, loading and using answer true when done. Refusals by cap or space write
// nothing; a missing kind is an error line naming the caller.

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Record.h"
#include "framework/TargetEventChannel.h"
#include "gameplay/items/ItemDefinition.h"
#include "gameplay/items/ItemRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gameplay {

// A cap on the number of items of one kind (-1 = none).
struct ItemKindCap {
  engine::Ref<ItemDefinition> Definition;
  int32_t Cap = -1;
  LANTERN_RECORD_FIELDS();
};

// One entry of the content captured on awake.
struct ItemStartEntry {
  engine::Ref<ItemDefinition> Definition;
  int32_t Id = 0;
  int32_t Amount = 0;
};

class ItemInventory : public engine::Behaviour {
  LANTERN_OBJECT(ItemInventory, engine::Behaviour)

  // SpaceRule values.
  static constexpr int32_t kUnitsInsideHolders = 0;  // a holder takes its own space and its units'
  static constexpr int32_t kHoldersOnly = 1;         // a holder takes its own space only
  static constexpr size_t kKindIndexCapacity = 100;

  // The target events, registered in this order.
  static constexpr const char* kQueryInventoryEvent = "QueryInventory";
  static constexpr const char* kTryAddItemEvent = "TryAddItem";
  static constexpr const char* kTryAddItemsEvent = "TryAddItems";
  static constexpr const char* kTryAddUnitHolderEvent = "TryAddUnitHolder";
  static constexpr const char* kTryAddUnitsEvent = "TryAddUnits";
  static constexpr const char* kTryUseUnitsEvent = "TryUseUnits";
  static constexpr const char* kCountItemsEvent = "CountItems";
  using QueryInventoryChannel = framework::TargetEventChannel<ItemInventory*()>;
  using TryAddItemChannel = framework::TargetEventChannel<bool(ItemDefinition*, int32_t)>;
  using TryAddItemsChannel = TryAddItemChannel;
  using TryAddUnitHolderChannel = framework::TargetEventChannel<bool(UnitHolderDefinition*, int32_t, int32_t)>;
  using TryAddUnitsChannel = framework::TargetEventChannel<bool(UnitDefinition*, int32_t)>;
  using TryUseUnitsChannel = TryAddUnitHolderChannel;
  using CountItemsChannel = framework::TargetEventChannel<int32_t(ItemDefinition*)>;

  // Log lines: the missing-kind error is lead + operation + middle + the caller + tail.
  static constexpr const char* kMissingKindLead = "ItemInventory.";
  static constexpr const char* kMissingKindMiddle = ": no item kind given, called from ";
  static constexpr const char* kMissingKindTail = "; refused";
  static constexpr const char* kNoUnitKindLead = "ItemInventory: the holder kind ";
  static constexpr const char* kNoUnitKindTail = " names no unit kind, so its units take no known space; refused";
  static constexpr const char* kBadRefillLead = "ItemInventory: ";
  static constexpr const char* kBadRefillTail = " can't load a holder that is missing, a stock, or of id -1";
  static constexpr const char* kIdOfOtherKindLead = "ItemInventory: the record of id ";
  static constexpr const char* kIdOfOtherKindTail = " is of another kind; searching the records one by one";

  // Settings.
  std::vector<ItemKindCap> Caps;
  bool KindCapsEnabled = false;
  bool SpaceLimitEnabled = false;
  int32_t SpaceRule = kUnitsInsideHolders;
  bool CapUnlistedKinds = false;  // a kind missing from Caps has cap 0 (true) or none (false)
  float Capacity = 100;

  // Content. Set up before the inventory wakes, it is what RestoreStartContent brings back.
  std::vector<ItemRecordPtr> Items;
  std::vector<UnitHolderRecordPtr> UnitHolders;  // holders of a kind
  std::vector<UnitHolderRecordPtr> UnitStocks;   // at most one per unit kind
  float UsedSpaceTotal = 0;
  bool LastSetResult = false;  // of the last ForceHolderUnitCount
  std::vector<ItemStartEntry> StartContent;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Queries and space.
  virtual ItemInventory* QueryInventory() { return this; }
  const std::vector<UnitHolderRecordPtr>& GetUnitHolderRecords() const { return UnitHolders; }
  const std::vector<UnitHolderRecordPtr>& GetUnitStocks() const { return UnitStocks; }
  float GetCapacity() const;
  virtual void SetCapacity(float value);
  void SetCapacityValue(float value) { Capacity = value; }
  float GetUsedSpace() const;
  void SetUsedSpace(float value);
  float GetRemainingSpace() const;
  virtual int32_t CountItems(ItemDefinition* definition);
  virtual int32_t CountUnits(UnitDefinition* kind);
  virtual int32_t GetCap(ItemDefinition* definition);
  virtual bool HasRecord(ItemDefinition* definition, int32_t id);
  // Runs after every change; nothing here.
  virtual void OnChanged() {}

  // Giving.
  virtual bool TryAddItems(ItemDefinition* definition, int32_t count);
  // A unit kind takes id as a number of units; a holder kind arrives loaded to its capacity.
  virtual bool TryAddItem(ItemDefinition* definition, int32_t id);
  virtual bool TryAddUnitHolder(UnitHolderDefinition* definition, int32_t units, int32_t id);
  virtual bool TryAddUnits(UnitDefinition* kind, int32_t count);
  virtual bool TryAddUnitsToHolder(UnitHolderRecord* holder, int32_t count);

  // Raw changes, without checks. A record to remove must be held here.
  virtual void AddItemRecord(ItemDefinition* definition, int32_t id);
  virtual void RemoveItemRecord(const ItemRecordPtr& record);
  virtual void AddUnitHolderRecord(UnitHolderDefinition* definition, int32_t id, int32_t units);
  virtual void RemoveUnitHolderRecord(const UnitHolderRecordPtr& record);
  virtual bool AddUnitsToHolder(UnitHolderRecord* holder, int32_t count);
  virtual bool RemoveUnitsFromHolder(UnitHolderRecord* holder, int32_t count);

  // Removing.
  virtual bool TryTakeUnits(UnitDefinition* kind, int32_t count);
  virtual bool TryTakeItems(ItemDefinition* definition, int32_t count);
  virtual bool TryTakeItem(ItemDefinition* definition, int32_t id);
  virtual bool TryTakeItemRecord(const ItemRecordPtr& record);
  virtual bool TryTakeUnitHolders(UnitHolderDefinition* definition, int32_t count);
  virtual bool TryTakeUnitHolder(UnitHolderDefinition* definition, int32_t id);
  virtual bool TryTakeUnitHolderRecord(const UnitHolderRecordPtr& record);

  // Loading a holder from the stock of its unit kind; count -1 takes as many as it holds.
  virtual bool TryRefill(UnitHolderDefinition* definition, int32_t id, int32_t count = -1);
  virtual bool TryRefillRecord(UnitHolderRecord* record, int32_t count = -1);
  // Spends units of a holder (a shot); a holder whose kind says so is removed when emptied.
  virtual bool TryUseUnits(UnitHolderDefinition* definition, int32_t id, int32_t count);

  // Lookups. Id 0 or below finds the first record of the kind; -1 in the linear search any id.
  virtual ItemRecordPtr FindRecord(ItemDefinition* definition);
  ItemRecordPtr FindRecord(ItemDefinition* definition, int32_t id);
  // By the asset's object name (not ShownName): stocks by their unit kind, then holders, then items.
  virtual ItemRecordPtr FindRecordByName(std::string_view name);
  virtual ItemRecordPtr FindRecordLinear(ItemDefinition* definition, int32_t id);
  // Made (empty, capped by the kind's cap) when there is none; null for no kind.
  virtual UnitHolderRecord* GetUnitStock(UnitDefinition* kind);
  virtual bool HasUnitStock(UnitDefinition* kind);

  virtual void RecalculateUsedSpace();
  // Sets the number held regardless of caps and space; unit kinds go to ForceUnitCount.
  virtual void ForceItemCount(ItemDefinition* definition, int32_t n);
  virtual bool ForceUnitCount(UnitDefinition* kind, int32_t n);
  virtual bool ForceHolderUnitCountRaw(UnitHolderRecord* holder, int32_t n);
  virtual bool ForceHolderUnitCount(UnitHolderRecord* holder, int32_t n);
  // Caps the kind (without switching caps on); with apply, what is above the cap goes.
  virtual void SetCap(ItemDefinition* definition, int32_t cap, bool apply);

  virtual void CaptureStartContent();
  // Clears, then gives the start content again, subject to caps and space.
  virtual void RestoreStartContent();
  virtual void Clear();

 protected:
  // The missing-kind error line, naming the operation and what called it.
  void LogMissingKind(const char* operation) const;
  void MarkIndexesDirty();
  // The stock's units that were just taken out go back whole: they were there a moment ago, so
  // neither the kind's cap nor the space can refuse them.
  void ReturnToStock(UnitDefinition* kind, int32_t count);

 private:
  template <typename Visit>
  void ForEachTargetEvent(Visit&& visit);
  void RebuildKindIndex();
  ItemRecordPtr FindRecordInIdIndex(ItemDefinition* definition, int32_t id);
  bool FillHolder(UnitHolderRecord* holder, int32_t n, bool keepResult);

  bool kind_index_dirty_ = true;
  std::unordered_map<engine::ObjectHandle, ItemRecordPtr, engine::ObjectHandleHash> kind_index_;
  bool id_index_dirty_ = true;
  std::unordered_map<int32_t, ItemRecordPtr> id_index_;
};

}  // namespace gameplay
