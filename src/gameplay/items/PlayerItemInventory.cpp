/*
 * Ties an item inventory to the weapons a player can wield: a weapon may be chosen only while a
 * matching record is held, and its loaded units are that record's count. Arriving items pass
 * through OnItemAdded, which may start a switch; leaving records pass through OnRecordRemoving,
 * which puts their weapon away. A weapon leads to its record through the ItemIdentity on its
 * object, remembered in maps built on first need. The current weapon's record is remembered too,
 * so OnStop_SetWeapon has to clear it when a switch ends.
 */
#include "gameplay/items/PlayerItemInventory.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/AuthorityFlag.h"
#include "framework/TimerScheduler.h"

#include <exception>

namespace gameplay {

using engine::Application;

LANTERN_RECORD(WieldOnArrivalOptions) {
  LANTERN_RECORD_FIELD(Always);
  LANTERN_RECORD_FIELD(WhenUnarmed);
  LANTERN_RECORD_FIELD(WhenOutOfAmmo);
  LANTERN_RECORD_FIELD(WhenNew);
  LANTERN_RECORD_FIELD(OnlyFirstArrival);
}

LANTERN_RECORD(ResetOptions) { LANTERN_RECORD_FIELD(RestoreContent); }

LANTERN_REGISTER(PlayerItemInventory) {
  LANTERN_FIELD(MissingPartsError);
  LANTERN_FIELD(WieldOnArrival);
  LANTERN_FIELD(ResetOptions);
  LANTERN_CALLABLE(CanStart_SetWeapon);
  LANTERN_CALLABLE(OnAttempt_DepleteAmmo);
  LANTERN_CALLABLE(OnAttempt_RefillCurrentWeapon);
  LANTERN_CALLABLE(OnGet_CurrentWeaponAmmoCount);
  LANTERN_CALLABLE(OnSet_CurrentWeaponAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponMaxAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponClipCount);
  LANTERN_CALLABLE(OnMessage_ItemCountByName);
  LANTERN_CALLABLE(OnAttempt_AddItem);
  LANTERN_CALLABLE(OnAttempt_ItemRequest);
  LANTERN_CALLABLE(OnGet_CurrentWeaponClipType);
  LANTERN_CALLABLE(OnStop_SetWeapon);
}

LANTERN_REGISTER(PlayerItemInventoryVariant) {}


// Parts of the player -----------------------------------------------------------------------------

framework::PlayerEventHub* PlayerItemInventory::Hub() {
  // A hub once found is kept; while there is none, each call searches again and answers null.
  if (!hub_) hub_ = GetComponent<framework::PlayerEventHub>();
  return hub_.get();
}

WeaponSelector* PlayerItemInventory::Selector() {
  if (!selector_) selector_ = GetComponent<WeaponSelector>();
  return selector_.get();
}

int32_t PlayerItemInventory::WeaponCount() {
  WeaponSelector* selector = Selector();
  return selector != nullptr ? static_cast<int32_t>(selector->Weapons().size()) : 0;
}

// Numbers start at 1. Without a selector WeaponCount is 0, so any number is refused before
// Selector() is dereferenced. An empty place in the selector's list gives null as well.
HeldWeapon* PlayerItemInventory::WeaponNumbered(int32_t number) {
  if (number < 1 || number > WeaponCount()) return nullptr;
  return Selector()->Weapons()[static_cast<size_t>(number - 1)].get();
}

// Fills two maps: the identity of each weapon that has one, and the weapons loading each unit
// kind. The second lets arriving units find a weapon to wield. Several weapons can share a unit
// kind; they stay in the selector's order, which is the order OnItemAdded tries them in.
void PlayerItemInventory::BuildWeaponMaps() {
  weapon_maps_built_ = true;
  WeaponSelector* selector = Selector();
  if (selector == nullptr) return;
  for (const engine::Ref<HeldWeapon>& ref : selector->Weapons()) {
    HeldWeapon* weapon = ref.get();
    ItemIdentity* identity = weapon != nullptr ? weapon->GetComponent<ItemIdentity>() : nullptr;
    if (identity == nullptr) continue;
    identity_by_weapon_[weapon->handle()] = identity;
    auto* holder = dynamic_cast<UnitHolderDefinition*>(identity->Definition.get());
    if (holder != nullptr && holder->UnitKind) weapons_by_unit_kind_[holder->UnitKind.handle()].emplace_back(weapon);
  }
}

// Answers null outside play and for a null weapon, so callers may pass the selector's weapon
// unchecked and need only test the result.
ItemIdentity* PlayerItemInventory::GetWeaponIdentity(HeldWeapon* weapon) {
  if (!Application::isPlaying() || weapon == nullptr) return nullptr;
  if (!weapon_maps_built_) BuildWeaponMaps();
  if (auto it = identity_by_weapon_.find(weapon->handle()); it != identity_by_weapon_.end() && it->second)
    return it->second.get();
  // Reached for a weapon the maps do not know. The identity is remembered only if it has a
  // definition; one without is returned but searched for again next time.
  ItemIdentity* identity = weapon->GetComponent<ItemIdentity>();
  if (identity != nullptr && identity->Definition) identity_by_weapon_[weapon->handle()] = identity;
  return identity;
}

// The answer is false on every path, so handlers can return it directly. Number 0 refuses without
// a warning.
bool PlayerItemInventory::RefuseUnidentifiedWeapon(int32_t number) {
  if (number <= 0 || !Application::isPlaying() || Selector() == nullptr || number > WeaponCount()) return false;
  const HeldWeapon* weapon = WeaponNumbered(number);
  const std::string name = weapon != nullptr ? weapon->gameObject()->name() : std::string();
  engine::Debug::LogWarning(kUnidentifiedLead + name + kUnidentifiedTail, this);
  return false;
}

ItemRecordPtr PlayerItemInventory::WeaponRecord(HeldWeapon* weapon) {
  ItemIdentity* identity = GetWeaponIdentity(weapon);
  // Asks by kind alone, whereas CurrentRecord passes the weapon's id too.
  return identity != nullptr ? FindRecord(identity->Definition.get()) : nullptr;
}

// The plain pointer does not keep the record alive: the shared pointer ends with this method, so
// the result is good only while the inventory or someone else holds the record.
UnitHolderRecord* PlayerItemInventory::WeaponHolder(HeldWeapon* weapon) {
  const ItemRecordPtr record = WeaponRecord(weapon);
  return record ? record->AsHolder() : nullptr;
}

ItemRecordPtr PlayerItemInventory::CurrentRecord() {
  WeaponSelector* selector = Selector();
  // With no weapon in hand the remembered record is dropped at once, without waiting for the
  // switch to end.
  if (Application::isPlaying() && (selector == nullptr || selector->CurrentWeaponIndex() == 0)) {
    current_record_ = nullptr;
    return nullptr;
  }
  // A found record is reused until a switch ends, the start content is restored or no weapon is
  // selected. A null result is looked up afresh on the next call.
  if (current_record_ != nullptr) return current_record_;
  ItemIdentity* identity = GetWeaponIdentity(selector != nullptr ? selector->SelectedWeapon() : nullptr);
  if (identity == nullptr) {
    RefuseUnidentifiedWeapon(0);
    current_record_ = nullptr;
    return nullptr;
  }
  current_record_ = FindRecord(identity->Definition.get(), identity->Id);
  return current_record_;
}

UnitHolderRecord* PlayerItemInventory::CurrentHolder() {
  const ItemRecordPtr record = CurrentRecord();
  return record ? record->AsHolder() : nullptr;
}

HeldWeapon* PlayerItemInventory::GetWeaponForRecord(const ItemRecordPtr& record) {
  if (!weapon_by_record_) weapon_by_record_ = std::make_unique<std::unordered_map<const ItemRecord*, engine::Ref<HeldWeapon>>>();
  WeaponSelector* selector = Selector();
  if (selector == nullptr || record == nullptr) return nullptr;
  const auto& weapons = selector->Weapons();
  for (size_t i = 0; i < weapons.size(); ++i) {
    HeldWeapon* weapon = weapons[i].get();
    const ItemRecordPtr own = WeaponRecord(weapon);
    const ItemDefinition* kind = own != nullptr ? own->Definition.get() : nullptr;
    engine::Debug::Log(kExaminedLead + std::to_string(i) + kExaminedMiddle + (kind ? kind->name() : kExaminedNone));
    // The match is by kind, not by record, so the first weapon in the selector's order whose own
    // record has the same kind is taken.
    if (own == nullptr || kind != record->Definition.get()) continue;
    if (!weapon_by_record_->emplace(record.get(), weapon).second) {
      engine::Debug::LogError(ToString() + kRememberedTwice, this);
      return nullptr;
    }
    return weapon;
  }
  return nullptr;
}

// Lifecycle ----------------------------------------------------------------------------------------

void PlayerItemInventory::Awake() {
  ItemInventory::Awake();
  // A missing part is only reported; later methods look for the hub and selector again and test
  // them before use.
  if (Hub() == nullptr || Selector() == nullptr) engine::Debug::LogError(MissingPartsError, this);
}

void PlayerItemInventoryVariant::Awake() {
  engine::Debug::LogWarning(kVariantWarningLead + ToString() + kVariantWarningTail, this);
  PlayerItemInventory::Awake();
}

void PlayerItemInventory::OnEnable() {
  ItemInventory::OnEnable();
  // Attached before the check below, so that a switch the check starts can reach this object's
  // handlers.
  if (framework::PlayerEventHub* hub = Hub()) hub->AttachListener(this);
  CheckCurrentWeapon();
}

void PlayerItemInventory::OnDisable() {
  ItemInventory::OnDisable();
  if (framework::PlayerEventHub* hub = Hub()) hub->DetachListener(this);
}

void PlayerItemInventory::RecalculateUsedSpace() {
  ItemInventory::RecalculateUsedSpace();
  // Runs after the base class has recounted, and puts away a weapon whose record is not held.
  CheckCurrentWeapon();
}

void PlayerItemInventory::RestoreStartContent() {
  // Forgotten even when the content is not restored, so that the next arrival of a kind counts as
  // its first again. This comes before the base class runs, so kinds it may mark while restoring
  // stay marked.
  kinds_seen_.clear();
  current_record_ = nullptr;
  if (ResetOptions.RestoreContent) ItemInventory::RestoreStartContent();
}

// Arrivals and removals ----------------------------------------------------------------------------

void PlayerItemInventory::AddItemRecord(ItemDefinition* definition, int32_t id) {
  // Asked before the addition, because afterwards the new record itself could make the answer
  // true. In networked play -1 is passed in place of the id.
  const bool hadBefore = HasRecord(definition, framework::AuthorityFlag::Networked ? -1 : id);
  ItemInventory::AddItemRecord(definition, id);
  OnItemAdded(definition, hadBefore);
}

void PlayerItemInventory::AddUnitHolderRecord(UnitHolderDefinition* definition, int32_t id, int32_t units) {
  const bool hadBefore = HasRecord(definition, framework::AuthorityFlag::Networked ? -1 : id);
  ItemInventory::AddUnitHolderRecord(definition, id, units);
  OnItemAdded(definition, hadBefore);
}

void PlayerItemInventory::RemoveItemRecord(const ItemRecordPtr& record) {
  // A holder goes on to RemoveUnitHolderRecord, which announces it itself.
  if (dynamic_cast<const UnitHolderRecord*>(record.get()) == nullptr) OnRecordRemoving(record.get());
  ItemInventory::RemoveItemRecord(record);
}

void PlayerItemInventory::RemoveUnitHolderRecord(const UnitHolderRecordPtr& record) {
  // Announced before the removal, so the weapon is told to go while its record is still in the
  // inventory.
  OnRecordRemoving(record.get());
  ItemInventory::RemoveUnitHolderRecord(record);
}

bool PlayerItemInventory::AddUnitsToHolder(UnitHolderRecord* holder, int32_t count) {
  // Read before the units go in; afterwards a stock that had been empty would look as if it had
  // held some already.
  const bool stockHadUnits = holder != nullptr && holder->Count > 0;
  if (!ItemInventory::AddUnitsToHolder(holder, count)) return false;
  // Units put into an ordinary holder need nothing more. Only loose units can prompt wielding or
  // an automatic reload.
  if (!holder->IsLooseStock()) return true;
  try {
    OnItemAdded(holder->UnitKind.get(), stockHadUnits);
  } catch (const std::exception&) {
    // Wielding on arrival is a courtesy: the units have arrived whatever it does.
  }
  WeaponSelector* selector = Selector();
  if (Application::isPlaying() && (selector == nullptr || selector->SelectedWeapon() == nullptr)) return true;
  const UnitHolderRecord* current = CurrentHolder();
  // Looked at after the wielding above, which may have changed the weapon. If the current holder
  // is at 0 and loads this unit kind, a stock going from 0 to 8 asks for a reload; a holder with
  // units left does not.
  if (current != nullptr && current->UnitKind.get() == holder->UnitKind.get() && current->Count == 0)
    if (framework::PlayerEventHub* hub = Hub()) hub->AutoReload->Try();
  return true;
}

bool PlayerItemInventory::RemoveUnitsFromHolder(UnitHolderRecord* holder, int32_t count) {
  const bool removed = ItemInventory::RemoveUnitsFromHolder(holder, count);
  // The test is on the count and not on the result, so a removal tried on an already empty holder
  // asks for a reload too. The request comes after a delay, and the hub is looked up again then.
  if (holder != nullptr && holder->Count == 0)
    framework::TimerScheduler::Schedule(kEmptyReloadDelay, LANTERN_METHOD(this, &PlayerItemInventory::AskAutomaticReload));
  return removed;
}

void PlayerItemInventory::AskAutomaticReload() {
  if (framework::PlayerEventHub* hub = Hub()) hub->AutoReload->Try();
}

void PlayerItemInventory::AskNextWeapon() {
  if (framework::PlayerEventHub* hub = Hub()) hub->SetNextWeapon->Try();
}

void PlayerItemInventory::OnItemAdded(ItemDefinition* definition, bool hadBefore) {
  if (definition == nullptr) return;
  // Marked before anything can return, so a kind counts as seen even if the options or a missing
  // part prevent wielding.
  const bool first = kinds_seen_.try_emplace(definition->handle(), false).second;
  framework::PlayerEventHub* hub = Hub();
  WeaponSelector* selector = Selector();
  if (hub == nullptr || selector == nullptr) return;
  if (!WieldOnArrival.Always) {
    const HeldWeapon* current = selector->SelectedWeapon();
    // One matching option is enough. WhenNew and OnlyFirstArrival differ for an item that was
    // held, lost and found again: first is false and hadBefore is false, so WhenNew wields it and
    // OnlyFirstArrival does not. When both are set, OnlyFirstArrival decides between them.
    const bool wield =
        (WieldOnArrival.WhenUnarmed && selector->CurrentWeaponIndex() < 1) ||
        (WieldOnArrival.WhenOutOfAmmo && current != nullptr && current->WeaponType != HeldWeapon::kUninterruptingType &&
         hub->CurrentWeaponAmmoCount->Get() < 1) ||
        (WieldOnArrival.OnlyFirstArrival && first) ||
        (WieldOnArrival.WhenNew && !WieldOnArrival.OnlyFirstArrival && !hadBefore);
    if (!wield) return;
  }
  // Units cannot be wielded themselves, so the weapons that load them are tried instead.
  if (auto* kind = dynamic_cast<UnitDefinition*>(definition)) {
    if (!weapon_maps_built_) BuildWeaponMaps();
    auto it = weapons_by_unit_kind_.find(kind->handle());
    if (it == weapons_by_unit_kind_.end()) return;
    // A copy: a switch that starts may change what the selector holds.
    const std::vector<engine::Ref<HeldWeapon>> weapons = it->second;
    for (const engine::Ref<HeldWeapon>& weapon : weapons) {
      const int32_t number = selector->GetWeaponNumber(weapon.get());
      // Stops at the first weapon whose switch begins. One that is refused, for instance by
      // CanStart_SetWeapon because its record is not held, leaves the turn to the next.
      if (number > 0 && hub->SetWeapon->TryBeginWithArgument(number)) return;
    }
    return;
  }
  TryWieldRecord(FindRecord(definition));
}

void PlayerItemInventory::TryWieldRecord(const ItemRecordPtr& record) {
  framework::PlayerEventHub* hub = Hub();
  WeaponSelector* selector = Selector();
  if (!Application::isPlaying() || record == nullptr || hub == nullptr || selector == nullptr) return;
  // A dead player or a disabled selector gets no new weapon; the record stays in the inventory all
  // the same.
  if (hub->Dead->IsRunning() || !selector->enabled()) return;
  for (int32_t number = 1; number <= WeaponCount(); ++number) {
    const ItemIdentity* identity = GetWeaponIdentity(WeaponNumbered(number));
    if (identity == nullptr || identity->Definition.get() != record->Definition.get()) continue;
    // A weapon with id 0 stands for any record of its kind; with another id it needs that very
    // record. A record with id 7 suits weapon ids 0 and 7 but not 3.
    if (identity->Id != 0 && identity->Id != record->Id) continue;
    // Only the first suitable weapon is tried, and a refused switch is not followed by another.
    hub->SetWeapon->TryBeginWithArgument(number);
    return;
  }
}

void PlayerItemInventory::OnRecordRemoving(const ItemRecord* record) {
  WeaponSelector* selector = Selector();
  framework::PlayerEventHub* hub = Hub();
  if (!Application::isPlaying() || record == nullptr || selector == nullptr || hub == nullptr) return;
  HeldWeapon* current = selector->SelectedWeapon();
  if (current == nullptr) return;
  const ItemIdentity* identity = GetWeaponIdentity(current);
  if (identity == nullptr) {
    RefuseUnidentifiedWeapon(0);
    return;
  }
  // The removal matters only if the record belongs to the weapon in hand, by kind and, where the
  // weapon has an id of its own, by id.
  if (record->Definition.get() != identity->Definition.get()) return;
  if (identity->Id != 0 && record->Id != identity->Id) return;
  // Started without an argument, the switch puts the weapon away and wields nothing.
  hub->SetWeapon->Begin();
  // The next weapon is asked for later, giving the switch just begun some time; a dead player is
  // left without one.
  if (!hub->Dead->IsRunning())
    framework::TimerScheduler::Schedule(kNextWeaponDelay, LANTERN_METHOD(this, &PlayerItemInventory::AskNextWeapon));
  // Checking now would still find the record, since both removal methods call this before the base
  // class takes it out.
  framework::TimerScheduler::Schedule(kCheckDelay, LANTERN_METHOD(this, &PlayerItemInventory::CheckCurrentWeapon));
}

void PlayerItemInventory::CheckCurrentWeapon() {
  WeaponSelector* selector = Selector();
  framework::PlayerEventHub* hub = Hub();
  if (!Application::isPlaying() || selector == nullptr || hub == nullptr) return;
  HeldWeapon* current = selector->SelectedWeapon();
  if (current == nullptr) return;
  const ItemIdentity* identity = GetWeaponIdentity(current);
  // The weapon stays in hand only if it has an identity and a record of that kind and id is held.
  if (identity != nullptr && HasRecord(identity->Definition.get(), identity->Id)) return;
  if (identity == nullptr) RefuseUnidentifiedWeapon(selector->CurrentWeaponIndex());
  // Argument 0 wields nothing, and CanStart_SetWeapon accepts it without looking for a record.
  hub->SetWeapon->TryBeginWithArgument(0);
}

// Hub handlers -------------------------------------------------------------------------------------

bool PlayerItemInventory::CanStart_SetWeapon() {
  framework::PlayerEventHub* hub = Hub();
  const int32_t* argument = hub != nullptr ? hub->SetWeapon->Argument().TryAs<int32_t>() : nullptr;
  // A missing argument or one of another type reads as 0, the request to put the weapon away.
  const int32_t number = argument != nullptr ? *argument : 0;
  if (number == 0) return true;
  if (number < 0 || number > WeaponCount()) return false;
  HeldWeapon* weapon = WeaponNumbered(number);
  const ItemIdentity* identity = GetWeaponIdentity(weapon);
  // Also covers an empty place in the selector, as a null weapon has no identity. Past this test
  // the weapon can be dereferenced.
  if (identity == nullptr) return RefuseUnidentifiedWeapon(number);
  if (!HasRecord(identity->Definition.get(), identity->Id)) return false;
  if (weapon->WeaponType != kThrownType) return true;
  // A thrown weapon needs something to throw, loaded now if there is any.
  if (const UnitHolderRecord* holder = WeaponHolder(weapon); holder != nullptr && holder->Count > 0) return true;
  // With nothing loaded, the refill's success decides whether the switch may start.
  if (auto* kind = dynamic_cast<UnitHolderDefinition*>(identity->Definition.get()))
    return TryRefill(kind, identity->Id);
  engine::Debug::LogError(ToString() + kThrownNotHolderMiddle + weapon->gameObject()->name() + kThrownNotHolderTail,
                          this);
  return false;
}

bool PlayerItemInventory::OnAttempt_DepleteAmmo() {
  WeaponSelector* selector = Selector();
  HeldWeapon* current = selector != nullptr ? selector->SelectedWeapon() : nullptr;
  const ItemIdentity* identity = GetWeaponIdentity(current);
  // No weapon in hand ends here too, so current is not null below.
  if (identity == nullptr) return RefuseUnidentifiedWeapon(0);
  if (current->WeaponType == HeldWeapon::kUninterruptingType && Type2SpendsNothing()) return true;
  // Tried before the use, so that a unit it loads can be spent by this same call. Its result is
  // not needed, because TryUseUnits gives the answer.
  if (current->WeaponType == kThrownType) TryRefillRecord(CurrentHolder());
  return TryUseUnits(dynamic_cast<UnitHolderDefinition*>(identity->Definition.get()), identity->Id, 1);
}

bool PlayerItemInventory::OnAttempt_RefillCurrentWeapon() {
  WeaponSelector* selector = Selector();
  const ItemIdentity* identity = GetWeaponIdentity(selector != nullptr ? selector->SelectedWeapon() : nullptr);
  if (identity == nullptr) return RefuseUnidentifiedWeapon(0);
  return TryRefill(dynamic_cast<UnitHolderDefinition*>(identity->Definition.get()), identity->Id);
}

int32_t PlayerItemInventory::OnGet_CurrentWeaponAmmoCount() {
  const UnitHolderRecord* holder = CurrentHolder();
  return holder != nullptr ? holder->Count : 0;
}

void PlayerItemInventory::OnSet_CurrentWeaponAmmoCount(int32_t units) {
  if (UnitHolderRecord* holder = CurrentHolder()) holder->AddUnitsRaw(units);
}

int32_t PlayerItemInventory::OnGet_CurrentWeaponMaxAmmoCount() {
  UnitHolderRecord* holder = CurrentHolder();
  // A holder without a limit answers kNoLimit, which is -1; 0 means there is no current holder.
  return holder != nullptr ? holder->GetCapacity() : 0;
}

int32_t PlayerItemInventory::OnGet_CurrentWeaponClipCount() {
  const UnitHolderRecord* holder = CurrentHolder();
  // Counts by the unit kind the weapon loads, not by what is loaded in it.
  return holder != nullptr ? CountUnits(holder->UnitKind.get()) : 0;
}

int32_t PlayerItemInventory::OnMessage_ItemCountByName(std::string name) {
  const ItemRecordPtr record = FindRecordByName(name);
  if (record == nullptr) return 0;
  // A stock of loose units has no Definition, so it has to be counted by its unit kind.
  if (const auto* stock = dynamic_cast<const UnitHolderRecord*>(record.get()); stock && stock->IsLooseStock())
    return CountItems(stock->UnitKind.get());
  return CountItems(record->Definition.get());
}

bool PlayerItemInventory::ReadItemList(const engine::Value& items, ItemDefinition*& definition, int32_t& count) {
  const auto* list = items.TryAs<std::vector<engine::Value>>();
  if (list == nullptr || list->empty()) {
    engine::Debug::LogError(ToString() + kUsageError, this);
    return false;
  }
  // A first value that is not an item definition becomes null, and the method then answers false
  // without the usage message.
  definition = dynamic_cast<ItemDefinition*>(list->front().AsObject());
  count = 1;
  // A list with a kind and 3 gives 3; a kind alone keeps the count of 1.
  if (list->size() == 2) {
    const int32_t* given = (*list)[1].TryAs<int32_t>();
    if (given == nullptr) {
      engine::Debug::LogError(ToString() + kBadCountError, this);
      return false;
    }
    count = *given;
  }
  return definition != nullptr;
}

bool PlayerItemInventory::OnAttempt_AddItem(engine::Value items) {
  ItemDefinition* definition = nullptr;
  int32_t count = 1;
  if (!ReadItemList(items, definition, count)) return false;
  // A unit kind is an item definition as well, so it has to be picked out before the general call.
  if (auto* kind = dynamic_cast<UnitDefinition*>(definition)) return TryAddUnits(kind, count);
  return TryAddItems(definition, count);
}

bool PlayerItemInventory::OnAttempt_ItemRequest(engine::Value items) {
  ItemDefinition* definition = nullptr;
  int32_t count = 1;
  if (!ReadItemList(items, definition, count)) return false;
  if (auto* kind = dynamic_cast<UnitDefinition*>(definition)) return TryTakeUnits(kind, count);
  return TryTakeItems(definition, count);
}

std::string PlayerItemInventory::OnGet_CurrentWeaponClipType() {
  const UnitHolderRecord* holder = CurrentHolder();
  // A stock of loose units is no weapon's holder and names no clip type.
  if (holder == nullptr || holder->HolderDefinition() == nullptr || !holder->UnitKind) return {};
  // MultiWorldPickup compares this text with its own ItemName to decide on a reload, so both must
  // be the same name.
  return holder->UnitKind->ItemName;
}

// The remembered record belongs to the weapon before the switch. If it were kept, the ammunition
// queries would go on answering for that weapon.
void PlayerItemInventory::OnStop_SetWeapon() { current_record_ = nullptr; }

}  // namespace gameplay
