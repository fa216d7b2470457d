/*
 * Keeps an object's items, loaded holders and loose unit stocks in three record lists, next to a
 * running total of used space. The Try methods check caps and space, then hand over to raw methods
 * that change a list, book the space, mark the lookup indexes stale and run OnChanged. Lookups by
 * kind or id go through two indexes that are refilled on demand. The running total is adjusted
 * only while the space limit is on and does not follow loose units, so RecalculateUsedSpace counts
 * it afresh from the lists, first of all in Start.
 */
#include "gameplay/items/ItemInventory.h"

#include "engine/core/CallStack.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "framework/FrameworkUtility.h"

#include <algorithm>
#include <typeinfo>

namespace gameplay {

using framework::FrameworkUtility;

LANTERN_RECORD(ItemKindCap) {
  LANTERN_RECORD_FIELD(Definition);
  LANTERN_RECORD_FIELD(Cap);
}

// Only the settings are registered here; the record lists, the space total and the start content
// are not among them.
LANTERN_REGISTER(ItemInventory) {
  LANTERN_FIELD(Caps);
  LANTERN_FIELD(KindCapsEnabled);
  LANTERN_FIELD(SpaceLimitEnabled);
  LANTERN_FIELD(SpaceRule);
  LANTERN_FIELD(CapUnlistedKinds);
  LANTERN_FIELD(Capacity);
}

namespace {

constexpr const char* kClassName = "ItemInventory";

// A holder or stock without a unit kind counts as 0 space, so the sums can go on over it.
float UnitSpace(const UnitDefinition* kind) { return kind != nullptr ? kind->Space : 0.0f; }

// Matches by address, not by kind or id, so of two alike records only the given one goes. The
// answer false lets the callers leave space and indexes untouched when the record was not in the
// list.
template <typename List, typename Record>
bool EraseRecord(List& list, const Record* record) {
  auto it = std::find_if(list.begin(), list.end(), [record](const auto& held) { return held.get() == record; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

// Lifecycle -------------------------------------------------------------------------------------

void ItemInventory::Awake() { CaptureStartContent(); }

// Content set up before waking never passed through the raw adds, so none of its space is booked
// until this count.
void ItemInventory::Start() { RecalculateUsedSpace(); }

// The one list of events for both OnEnable and OnDisable, so the two can't drift apart: an event
// added here is registered and unregistered alike. Each channel type goes in as an explicit
// template argument, which is why the calls need the "template operator()" form. Channels of the
// same signature share a type and are told apart by the event name.
template <typename Visit>
void ItemInventory::ForEachTargetEvent(Visit&& visit) {
  engine::Transform* target = transform();
  visit.template operator()<QueryInventoryChannel>(target, kQueryInventoryEvent,
                                                   LANTERN_METHOD(this, &ItemInventory::QueryInventory));
  visit.template operator()<TryAddItemChannel>(target, kTryAddItemEvent, LANTERN_METHOD(this, &ItemInventory::TryAddItem));
  visit.template operator()<TryAddItemsChannel>(target, kTryAddItemsEvent,
                                                LANTERN_METHOD(this, &ItemInventory::TryAddItems));
  visit.template operator()<TryAddUnitHolderChannel>(target, kTryAddUnitHolderEvent,
                                                     LANTERN_METHOD(this, &ItemInventory::TryAddUnitHolder));
  visit.template operator()<TryAddUnitsChannel>(target, kTryAddUnitsEvent,
                                                LANTERN_METHOD(this, &ItemInventory::TryAddUnits));
  visit.template operator()<TryUseUnitsChannel>(target, kTryUseUnitsEvent,
                                                LANTERN_METHOD(this, &ItemInventory::TryUseUnits));
  visit.template operator()<CountItemsChannel>(target, kCountItemsEvent, LANTERN_METHOD(this, &ItemInventory::CountItems));
}

void ItemInventory::OnEnable() {
  ForEachTargetEvent([]<typename Channel>(engine::Transform* target, const char* name,
                                          const typename Channel::Callback& callback) {
    Channel::Register(target, name, callback);
  });
}

void ItemInventory::OnDisable() {
  ForEachTargetEvent([]<typename Channel>(engine::Transform* target, const char* name,
                                          const typename Channel::Callback& callback) {
    Channel::Unregister(target, name, callback);
  });
}

// Queries and space ------------------------------------------------------------------------------

float ItemInventory::GetCapacity() const { return std::max(-1.0f, Capacity); }

// Floors at 0, while SetCapacityValue stores its value as it is; GetCapacity then reads anything
// below -1 as -1.
void ItemInventory::SetCapacity(float value) {
  OnChanged();
  Capacity = std::max(0.0f, value);
}

float ItemInventory::GetUsedSpace() const { return std::max(0.0f, UsedSpaceTotal); }

void ItemInventory::SetUsedSpace(float value) { UsedSpaceTotal = std::max(0.0f, value); }

// Never negative: with capacity 10 and a recount that found 12 in use, 0 remains.
// TryAddUnitsToHolder relies on this when it divides.
float ItemInventory::GetRemainingSpace() const { return std::max(0.0f, GetCapacity() - GetUsedSpace()); }

// Units are counted by amount, everything else by records, so a holder counts as one however many
// units it has loaded. Both lists are searched because the kind may be held in either.
int32_t ItemInventory::CountItems(ItemDefinition* definition) {
  if (auto* kind = dynamic_cast<UnitDefinition*>(definition)) return CountUnits(kind);
  auto ofKind = [definition](const auto& record) { return record->Definition.get() == definition; };
  return static_cast<int32_t>(std::count_if(Items.begin(), Items.end(), ofKind) +
                              std::count_if(UnitHolders.begin(), UnitHolders.end(), ofKind));
}

// Counts loose units only, not those loaded in holders. The lookup makes an empty stock for a kind
// that has none, so asking can lengthen UnitStocks; HasUnitStock asks without that effect.
int32_t ItemInventory::CountUnits(UnitDefinition* kind) {
  const UnitHolderRecord* stock = GetUnitStock(kind);
  return stock != nullptr ? stock->Count : 0;
}

// -1 means no cap and 0 means none may be held, so callers must test for -1 before comparing. If a
// kind is listed twice in Caps, the first entry counts.
int32_t ItemInventory::GetCap(ItemDefinition* definition) {
  if (!KindCapsEnabled) return -1;
  for (const ItemKindCap& cap : Caps)
    if (cap.Definition.get() == definition) return cap.Cap;
  return CapUnlistedKinds ? 0 : -1;
}

// The null test comes first so that asking about no kind is a plain false, without the error line
// FindRecord would write.
bool ItemInventory::HasRecord(ItemDefinition* definition, int32_t id) {
  return definition != nullptr && FindRecord(definition, id) != nullptr;
}

void ItemInventory::LogMissingKind(const char* operation) const {
  engine::CallScope scope(kClassName, operation);
  engine::Debug::LogError(kMissingKindLead + std::string(operation) + kMissingKindMiddle +
                              FrameworkUtility::DescribeCaller(1, false) + kMissingKindTail,
                          this);
}

// The indexes hold shared pointers, so an index left unmarked would go on handing out a removed
// record. Only flags are set here; the work waits for the next lookup, and a run of changes costs
// one refill. Loose stocks are in neither index.
void ItemInventory::MarkIndexesDirty() {
  kind_index_dirty_ = true;
  id_index_dirty_ = true;
}

// Giving -----------------------------------------------------------------------------------------

bool ItemInventory::TryAddItems(ItemDefinition* definition, int32_t count) {
  bool any = false;
  // The |= does not short-circuit, so each item is tried even after a refusal. With cap 3 and none
  // held, asking for 5 plain items adds 3, refuses 2 and answers true.
  for (int32_t i = 0; i < count; ++i) any |= TryAddItem(definition, 0);
  return any;
}

bool ItemInventory::TryAddItem(ItemDefinition* definition, int32_t id) {
  if (definition == nullptr) {
    LogMissingKind("TryAddItem");
    return false;
  }
  // Sorting by class comes before the checks below, because units and holders have their own rules
  // in their own methods. What passes both casts is treated as a plain item.
  if (auto* kind = dynamic_cast<UnitDefinition*>(definition)) return TryAddUnits(kind, id);
  if (auto* holder = dynamic_cast<UnitHolderDefinition*>(definition))
    return TryAddUnitHolder(holder, holder->Capacity, id);
  if (KindCapsEnabled) {
    const int32_t cap = GetCap(definition);
    // With cap 3, a count of 2 passes and a count of 3 is refused. Without the test for -1, any
    // count would be at or above the cap and an uncapped kind could never be added.
    if (cap != -1 && CountItems(definition) >= cap) return false;
  }
  // An exact fit is taken.
  if (SpaceLimitEnabled && GetCapacity() < GetUsedSpace() + definition->Space) return false;
  AddItemRecord(definition, id);
  return true;
}

bool ItemInventory::TryAddUnitHolder(UnitHolderDefinition* definition, int32_t units, int32_t id) {
  if (definition == nullptr) {
    LogMissingKind("TryAddUnitHolder");
    return false;
  }
  if (KindCapsEnabled) {
    const int32_t cap = GetCap(definition);
    if (cap != -1 && CountItems(definition) >= cap) return false;
    // Cut before the space check, so that units beyond the holder's capacity ask for no room: 50
    // units for a holder of 30 are checked as 30. kNoLimit is a marker, not an amount, and must
    // stay out of the min.
    if (definition->Capacity != UnitHolderDefinition::kNoLimit) units = std::min(units, definition->Capacity);
  }
  if (SpaceLimitEnabled) {
    const float used = GetUsedSpace();
    if (SpaceRule == kHoldersOnly) {
      if (GetCapacity() < used + definition->Space) return false;
    } else if (SpaceRule == kUnitsInsideHolders) {
      const UnitDefinition* kind = definition->UnitKind.get();
      // Without a unit kind the space of the load can't be worked out, so the holder is refused
      // rather than booked too small. Under kHoldersOnly the question does not come up.
      if (kind == nullptr) {
        engine::Debug::LogError(kNoUnitKindLead + definition->ToString() + kNoUnitKindTail, this);
        return false;
      }
      // With capacity 20, 10 used, a holder of 2 and units of 0.25, a load of 30 comes to 19.5 and
      // fits; a load of 34 comes to 20.5 and the whole holder is refused, not cut down.
      if (GetCapacity() < used + definition->Space + static_cast<float>(units) * kind->Space) return false;
    }
  }
  AddUnitHolderRecord(definition, id, units);
  return true;
}

bool ItemInventory::TryAddUnits(UnitDefinition* kind, int32_t count) {
  // Tested before the stock lookup, so a kind with cap 0 gets no empty stock made for it. A cap
  // above 0 is not compared here; GetUnitStock hands it to the stock as its capacity.
  if (GetCap(kind) == 0) return false;
  return TryAddUnitsToHolder(GetUnitStock(kind), count);
}

bool ItemInventory::TryAddUnitsToHolder(UnitHolderRecord* holder, int32_t count) {
  if (holder == nullptr) return false;
  count = std::max(0, count);
  const float unitSpace = UnitSpace(holder->UnitKind.get());
  // Units take room in a stock under either rule, but in a holder only under kUnitsInsideHolders.
  // What doesn't fit is cut off rather than refused: with 5 left and units of 2, a count of 4
  // needs 8 and becomes 2. The division can't meet a unit space of 0, because the remaining space
  // is never below the 0 such units need.
  if (SpaceLimitEnabled && (holder->IsLooseStock() || SpaceRule == kUnitsInsideHolders) &&
      GetRemainingSpace() < static_cast<float>(count) * unitSpace)
    count = static_cast<int32_t>(GetRemainingSpace() / unitSpace);
  // Units that enter a stock book no space here; the next recount counts them.
  return AddUnitsToHolder(holder, count);
}

// Raw changes ------------------------------------------------------------------------------------

void ItemInventory::AddItemRecord(ItemDefinition* definition, int32_t id) {
  Items.push_back(std::make_shared<ItemRecord>(definition, id));
  // Booked only while the limit is on. After the limit is switched on later, RecalculateUsedSpace
  // has to run before the total covers what was already held.
  if (SpaceLimitEnabled && definition != nullptr) UsedSpaceTotal += definition->Space;
  MarkIndexesDirty();
  // Runs last, so that an override looking things up finds the new record and the new total.
  OnChanged();
}

void ItemInventory::AddUnitHolderRecord(UnitHolderDefinition* definition, int32_t id, int32_t units) {
  auto record = std::make_shared<UnitHolderRecord>(definition, id, this);
  UnitHolders.push_back(record);
  MarkIndexesDirty();
  const bool booked = SpaceLimitEnabled && !record->IsLooseStock();
  if (booked) UsedSpaceTotal += definition->Space;
  record->AddUnitsRaw(units);
  // Booked from the record's Count after loading, not from the units asked for, so the total
  // follows what the record ended up with.
  if (booked && SpaceRule == kUnitsInsideHolders && definition->UnitKind)
    UsedSpaceTotal += definition->UnitKind->Space * static_cast<float>(record->Count);
  OnChanged();
}

void ItemInventory::RemoveItemRecord(const ItemRecordPtr& record) {
  // A holder may arrive through the base pointer; it lives in another list and books space
  // differently, so it is passed on.
  if (auto holder = std::dynamic_pointer_cast<UnitHolderRecord>(record)) return RemoveUnitHolderRecord(holder);
  // The record is read again after the erase, so callers must pass a pointer of their own, not a
  // reference to the list's element.
  if (!EraseRecord(Items, record.get())) return;
  MarkIndexesDirty();
  if (SpaceLimitEnabled && record->Definition)
    UsedSpaceTotal = std::max(0.0f, UsedSpaceTotal - record->Definition->Space);
  OnChanged();
}

void ItemInventory::RemoveUnitHolderRecord(const UnitHolderRecordPtr& record) {
  if (record == nullptr) return;
  // A stock is in neither index and its units were not booked when they came in, so only the list
  // changes here; the next recount brings the total in line.
  if (record->IsLooseStock()) {
    if (EraseRecord(UnitStocks, record.get())) OnChanged();
    return;
  }
  if (!EraseRecord(UnitHolders, record.get())) return;
  MarkIndexesDirty();
  if (SpaceLimitEnabled) {
    // May go below 0 here; every read floors it.
    UsedSpaceTotal -= record->Definition->Space;
    if (SpaceRule == kUnitsInsideHolders && record->UnitKind)
      UsedSpaceTotal -= record->UnitKind->Space * static_cast<float>(record->Count);
  }
  OnChanged();
}

// The null test here lets callers pass the result of a stock lookup straight on. How many units go
// in is left to the record.
bool ItemInventory::AddUnitsToHolder(UnitHolderRecord* holder, int32_t count) {
  return holder != nullptr && holder->AddUnits(count);
}

bool ItemInventory::RemoveUnitsFromHolder(UnitHolderRecord* holder, int32_t count) {
  return holder != nullptr && holder->RemoveUnits(count);
}

// Removing ---------------------------------------------------------------------------------------

bool ItemInventory::TryTakeUnits(UnitDefinition* kind, int32_t count) {
  return RemoveUnitsFromHolder(GetUnitStock(kind), count);
}

bool ItemInventory::TryTakeItems(ItemDefinition* definition, int32_t count) {
  bool any = false;
  // The id -1 asks for the first record of the kind each time. Asking for 3 with 2 held takes both
  // and still answers true.
  for (int32_t i = 0; i < count; ++i) any |= TryTakeItem(definition, -1);
  return any;
}

bool ItemInventory::TryTakeItem(ItemDefinition* definition, int32_t id) {
  return TryTakeItemRecord(FindRecord(definition, id));
}

bool ItemInventory::TryTakeItemRecord(const ItemRecordPtr& record) {
  if (record == nullptr) return false;
  RemoveItemRecord(record);
  // RemoveItemRecord has run the hook already for a record it found, so an override must bear
  // running twice for one take.
  OnChanged();
  return true;
}

bool ItemInventory::TryTakeUnitHolders(UnitHolderDefinition* definition, int32_t count) {
  bool any = false;
  for (int32_t i = 0; i < count; ++i) any |= TryTakeUnitHolder(definition, -1);
  return any;
}

bool ItemInventory::TryTakeUnitHolder(UnitHolderDefinition* definition, int32_t id) {
  // A record found under this kind that is not a holder becomes null in the cast and is answered
  // with false.
  return TryTakeUnitHolderRecord(std::dynamic_pointer_cast<UnitHolderRecord>(FindRecord(definition, id)));
}

bool ItemInventory::TryTakeUnitHolderRecord(const UnitHolderRecordPtr& record) {
  if (record == nullptr) return false;
  RemoveUnitHolderRecord(record);
  OnChanged();
  return true;
}

// Units ------------------------------------------------------------------------------------------

bool ItemInventory::TryUseUnits(UnitHolderDefinition* definition, int32_t id, int32_t count) {
  // For ids up to 0 the one-argument lookup is called directly; it answers null for a missing kind
  // without an error line.
  auto record = std::dynamic_pointer_cast<UnitHolderRecord>(id <= 0 ? FindRecord(definition)
                                                                    : FindRecord(definition, id));
  if (record == nullptr) return false;
  if (!RemoveUnitsFromHolder(record.get(), count)) return false;
  if (record->Count > 0) return true;
  // The holder goes only once its last unit is spent. The local shared pointer keeps the record
  // alive while the list lets go of it.
  if (const UnitHolderDefinition* kind = record->HolderDefinition(); kind && kind->RemoveWhenEmpty)
    RemoveUnitHolderRecord(record);
  return true;
}

bool ItemInventory::TryRefill(UnitHolderDefinition* definition, int32_t id, int32_t count) {
  auto record = std::dynamic_pointer_cast<UnitHolderRecord>(FindRecord(definition, id));
  // A record that wasn't found is passed on as null, so that the warning is written in one place.
  return TryRefillRecord(record.get(), count);
}

bool ItemInventory::TryRefillRecord(UnitHolderRecord* record, int32_t count) {
  if (record == nullptr || record->IsLooseStock() || record->Id == -1) {
    engine::CallScope scope(kClassName, "TryRefillRecord");
    engine::Debug::LogWarning(kBadRefillLead + FrameworkUtility::DescribeCaller(1, false) + kBadRefillTail, this);
    return false;
  }
  const int32_t before = record->Count;
  const int32_t capacity = record->GetCapacity();
  // A holder without limit is never full.
  if (capacity != UnitHolderRecord::kNoLimit && before >= capacity) return false;
  UnitDefinition* kind = record->UnitKind.get();
  // Units are moved by taking them from the stock first and giving back what the holder leaves.
  // With 50 in stock and a holder at 10 of 30, count -1 takes 30; if the holder then accepts 20,
  // the other 10 go back and the stock ends at 30.
  const int32_t stock = CountUnits(kind);
  if (stock <= 0) return false;
  // As many as the holder takes; into a holder without limit, the whole stock.
  if (count == -1) count = capacity == UnitHolderRecord::kNoLimit ? stock : capacity;
  TryTakeUnits(kind, count);
  // Measured from the stock before and after, not from the count asked for, so no more is loaded
  // than really left the stock.
  const int32_t taken = std::max(0, stock - CountUnits(kind));
  if (!AddUnitsToHolder(record, taken)) {
    ReturnToStock(kind, taken);
    return false;
  }
  // Measured on the holder in the same way, since a successful add need not have taken everything.
  const int32_t loaded = std::max(0, record->Count - before);
  if (loaded <= 0) return false;
  if (loaded < taken) ReturnToStock(kind, taken - loaded);
  return true;
}

void ItemInventory::ReturnToStock(UnitDefinition* kind, int32_t count) {
  if (count > 0) AddUnitsToHolder(GetUnitStock(kind), count);
}

// Lookups ----------------------------------------------------------------------------------------

void ItemInventory::RebuildKindIndex() {
  kind_index_.clear();
  kind_index_.reserve(kKindIndexCapacity);
  for (const ItemRecordPtr& record : Items)
    if (record->Definition) kind_index_.try_emplace(record->Definition.handle(), record);
  // try_emplace keeps an entry that is already there, so a kind maps to its earliest record, and
  // one in Items goes before one in UnitHolders.
  for (const UnitHolderRecordPtr& record : UnitHolders)
    if (record->Definition) kind_index_.try_emplace(record->Definition.handle(), record);
  kind_index_dirty_ = false;
}

ItemRecordPtr ItemInventory::FindRecord(ItemDefinition* definition) {
  if (kind_index_dirty_) RebuildKindIndex();
  if (definition == nullptr) return nullptr;
  auto it = kind_index_.find(definition->handle());
  return it != kind_index_.end() ? it->second : nullptr;
}

ItemRecordPtr ItemInventory::FindRecord(ItemDefinition* definition, int32_t id) {
  if (definition == nullptr) {
    LogMissingKind("FindRecord");
    return nullptr;
  }
  // The one-argument form is virtual, so an override of it also answers the ids below 1 that
  // arrive here.
  if (id < 1) return FindRecord(definition);
  return FindRecordInIdIndex(definition, id);
}

ItemRecordPtr ItemInventory::FindRecordInIdIndex(ItemDefinition* definition, int32_t id) {
  // Unlike the kind index, this one is not rebuilt in one go: it is emptied, then gains one record
  // with each successful search.
  if (id_index_dirty_) {
    id_index_.clear();
    id_index_dirty_ = false;
  }
  // The index has room for one record per id, whichever was looked up first. If kind A with id 5
  // is in it, asking for kind B with id 5 warns, searches the lists and leaves A in place, so the
  // next such request does the same.
  if (auto it = id_index_.find(id); it != id_index_.end()) {
    if (it->second->Definition.get() == definition) return it->second;
    engine::Debug::LogWarning(kIdOfOtherKindLead + std::to_string(id) + kIdOfOtherKindTail, this);
    return FindRecordLinear(definition, id);
  }
  ItemRecordPtr found = FindRecordLinear(definition, id);
  // Misses are not remembered, so an id that isn't held costs a full search each time.
  if (found != nullptr) id_index_.emplace(id, found);
  return found;
}

ItemRecordPtr ItemInventory::FindRecordLinear(ItemDefinition* definition, int32_t id) {
  auto matches = [definition, id](const auto& record) {
    return record->Definition.get() == definition && (id == -1 || record->Id == id);
  };
  // Holders come before items here, the reverse of the kind index; it matters only if one kind has
  // records in both lists.
  if (auto it = std::find_if(UnitHolders.begin(), UnitHolders.end(), matches); it != UnitHolders.end()) return *it;
  if (auto it = std::find_if(Items.begin(), Items.end(), matches); it != Items.end()) return *it;
  return nullptr;
}

ItemRecordPtr ItemInventory::FindRecordByName(std::string_view name) {
  for (const UnitHolderRecordPtr& stock : UnitStocks)
    if (stock->UnitKind && stock->UnitKind->name() == name) return stock;
  auto named = [name](const auto& record) { return record->Definition && record->Definition->name() == name; };
  if (auto it = std::find_if(UnitHolders.begin(), UnitHolders.end(), named); it != UnitHolders.end()) return *it;
  if (auto it = std::find_if(Items.begin(), Items.end(), named); it != Items.end()) return *it;
  return nullptr;
}

UnitHolderRecord* ItemInventory::GetUnitStock(UnitDefinition* kind) {
  if (kind == nullptr) return nullptr;
  // The exact class is required, so a stock of a derived record class is passed over and a plain
  // one is made beside it. The pointer returned is owned by UnitStocks and is good only while the
  // stock stays there or is otherwise held.
  for (const UnitHolderRecordPtr& stock : UnitStocks)
    if (typeid(*stock) == typeid(UnitHolderRecord) && stock->IsLooseStock() && stock->UnitKind.get() == kind)
      return stock.get();
  OnChanged();
  auto stock = std::make_shared<UnitHolderRecord>(kind, this);
  stock->SetCapacity(GetCap(kind));
  UnitStocks.push_back(stock);
  return stock.get();
}

// Has to keep the same test as GetUnitStock, or it would report stocks that the other does not
// find.
bool ItemInventory::HasUnitStock(UnitDefinition* kind) {
  return std::any_of(UnitStocks.begin(), UnitStocks.end(), [kind](const UnitHolderRecordPtr& stock) {
    return typeid(*stock) == typeid(UnitHolderRecord) && stock->IsLooseStock() && stock->UnitKind.get() == kind;
  });
}

// Space, counts and caps -------------------------------------------------------------------------

void ItemInventory::RecalculateUsedSpace() {
  // Comes before the early return because the stocks take their caps from here even when space is
  // not limited.
  for (const UnitHolderRecordPtr& stock : UnitStocks) stock->SetCapacity(GetCap(stock->UnitKind.get()));
  if (!SpaceLimitEnabled) return;
  float used = 0;
  for (const ItemRecordPtr& record : Items)
    if (record->Definition) used += record->Definition->Space;
  // With an item of 2, a holder of 3 loaded with 10 units of 0.5, and 20 loose units of 0.5, the
  // total is 2 + 8 + 10 = 20 when loaded units count, and 2 + 3 + 10 = 15 under kHoldersOnly.
  for (const UnitHolderRecordPtr& holder : UnitHolders) {
    const float own = holder->Definition ? holder->Definition->Space : 0.0f;
    if (SpaceRule == kHoldersOnly)
      used += own;
    else if (SpaceRule == kUnitsInsideHolders)
      used += own + UnitSpace(holder->UnitKind.get()) * static_cast<float>(holder->Count);
  }
  for (const UnitHolderRecordPtr& stock : UnitStocks)
    used += UnitSpace(stock->UnitKind.get()) * static_cast<float>(stock->Count);
  UsedSpaceTotal = used;
}

void ItemInventory::ForceItemCount(ItemDefinition* definition, int32_t n) {
  if (auto* kind = dynamic_cast<UnitDefinition*>(definition)) {
    ForceUnitCount(kind, n);
    return;
  }
  // Both limits are off during the change so that the ordinary add can't refuse, and the saved
  // values go back afterwards, since either may have been off before. With the limit off no space
  // is booked, so the total waits for the next recount. Going from 3 held to 5 gives d = 2 and
  // adds two; going to 1 gives d = -2 and takes two.
  const bool caps = KindCapsEnabled;
  const bool space = SpaceLimitEnabled;
  KindCapsEnabled = false;
  SpaceLimitEnabled = false;
  const int32_t d = n - CountItems(definition);
  if (d > 0) TryAddItems(definition, d);
  if (d < 0) TryTakeItems(definition, -d);
  KindCapsEnabled = caps;
  SpaceLimitEnabled = space;
}

bool ItemInventory::ForceUnitCount(UnitDefinition* kind, int32_t n) { return ForceHolderUnitCount(GetUnitStock(kind), n); }

bool ItemInventory::ForceHolderUnitCount(UnitHolderRecord* holder, int32_t n) { return FillHolder(holder, n, true); }

bool ItemInventory::ForceHolderUnitCountRaw(UnitHolderRecord* holder, int32_t n) { return FillHolder(holder, n, false); }

bool ItemInventory::FillHolder(UnitHolderRecord* holder, int32_t n, bool keepResult) {
  if (holder == nullptr) return false;
  n = std::max(0, n);
  if (holder->Count == n) return true;
  const int32_t before = holder->Count;
  if (!RemoveUnitsFromHolder(holder, before)) holder->Count = before;
  if (n == 0) return true;
  bool result;
  // The flag also picks the path: the raw form goes straight to the holder, while the other uses
  // the checked adds, which can cut n down to the space left. Loose stocks go through TryAddUnits
  // so that a cap of 0 is respected.
  if (!keepResult)
    result = AddUnitsToHolder(holder, n);
  else if (holder->IsLooseStock())
    result = TryAddUnits(holder->UnitKind.get(), n);
  else
    result = TryAddUnitsToHolder(holder, n);
  if (keepResult) LastSetResult = result;
  // The used space is not corrected here; the next recount does it.
  if (!result) holder->Count = before;
  return result;
}

void ItemInventory::SetCap(ItemDefinition* definition, int32_t cap, bool apply) {
  OnChanged();
  // Changes the entry in place, because GetCap reads the first match and a second entry for the
  // kind would have no effect.
  auto it = std::find_if(Caps.begin(), Caps.end(),
                         [definition](const ItemKindCap& entry) { return entry.Definition.get() == definition; });
  if (it != Caps.end())
    it->Cap = cap;
  else
    Caps.push_back(ItemKindCap{definition, cap});
  if (auto* kind = dynamic_cast<UnitDefinition*>(definition)) {
    for (const UnitHolderRecordPtr& stock : UnitStocks) {
      if (stock->UnitKind.get() != kind) continue;
      // For units the cap is the stock's capacity. Only stocks that exist are touched; one made
      // later gets its capacity in GetUnitStock.
      stock->SetCapacity(cap);
      if (apply) stock->TrimToCapacity();
    }
    return;
  }
  // With 5 held and cap 3, two are taken. A cap of -1 has to be kept out: any count lies above it,
  // and everything held would go.
  if (apply && cap >= 0) {
    const int32_t count = CountItems(definition);
    if (count > cap) TryTakeItems(definition, count - cap);
  }
}

// Start content ----------------------------------------------------------------------------------

void ItemInventory::CaptureStartContent() {
  for (const UnitHolderRecordPtr& stock : UnitStocks)
    StartContent.push_back({stock->UnitKind.get(), 0, stock->Count});
  for (const UnitHolderRecordPtr& holder : UnitHolders)
    StartContent.push_back({holder->Definition.get(), holder->Id, holder->Count});
  for (const ItemRecordPtr& item : Items) StartContent.push_back({item->Definition.get(), item->Id, 1});
}

void ItemInventory::RestoreStartContent() {
  Clear();
  // A copy: giving may run hooks that change what is held, never what was captured.
  const std::vector<ItemStartEntry> entries = StartContent;
  for (const ItemStartEntry& entry : entries) {
    ItemDefinition* definition = entry.Definition.get();
    if (definition == nullptr) continue;
    switch (ClassOf(*definition)) {
      case ItemClass::Plain:
        TryAddItem(definition, entry.Id);
        break;
      case ItemClass::UnitHolder:
        // Called directly because TryAddItem would load the holder to its capacity; this way one
        // captured with 7 units comes back with 7.
        TryAddUnitHolder(static_cast<UnitHolderDefinition*>(definition), entry.Amount, entry.Id);
        break;
      case ItemClass::Unit:
        TryAddUnits(static_cast<UnitDefinition*>(definition), entry.Amount);
        break;
      case ItemClass::Other:
        break;
    }
  }
}

void ItemInventory::Clear() {
  // Records go one by one through the removal methods, not by clearing the lists, so that space,
  // indexes, hooks and overrides all take part.
  while (!UnitStocks.empty()) {
    // A copy, because the removal takes a reference and erases the very element it would otherwise
    // refer to.
    const UnitHolderRecordPtr last = UnitStocks.back();
    const size_t before = UnitStocks.size();
    RemoveUnitHolderRecord(last);
    if (UnitStocks.size() == before) UnitStocks.pop_back();  // a stock of another class of record
  }
  while (!UnitHolders.empty()) {
    const UnitHolderRecordPtr last = UnitHolders.back();
    const size_t before = UnitHolders.size();
    RemoveUnitHolderRecord(last);
    // A removal that leaves the list as long as it was would repeat without end, so the record is
    // then dropped directly.
    if (UnitHolders.size() == before) UnitHolders.pop_back();
  }
  while (!Items.empty()) {
    const ItemRecordPtr last = Items.back();
    const size_t before = Items.size();
    RemoveItemRecord(last);
    if (Items.size() == before) Items.pop_back();
  }
}

}  // namespace gameplay
