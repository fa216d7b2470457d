#pragma once
// The item inventory of the player: it sits beside the player's hub and weapon selector, ties each
// weapon to an item through the weapon's ItemIdentity, and answers the hub's ammunition and item
// events. It spends a unit for every shot, loads the current weapon at the end of a reload,
// reports the current weapon's loaded, maximum and spare counts, gives and takes items, allows a
// switch only to weapons whose item the player holds, wields a weapon when its item or its
// ammunition arrives, puts a weapon away when its item goes, and starts an automatic reload when a
// holder runs empty or ammunition arrives for an empty current weapon.
//
// The hub's words for what other parts of the game call otherwise: SetWeapon (WeaponSwitch),
// DepleteAmmo (SpendAmmo), RefillCurrentWeapon (RefillClip), CurrentWeaponAmmoCount
// (CurrentWeaponLoadedUnits), CurrentWeaponMaxAmmoCount (CurrentWeaponUnitCapacity),
// CurrentWeaponClipCount (CurrentWeaponSpareUnits), CurrentWeaponClipType (CurrentWeaponUnitName),
// AddItem (GiveItem), ItemRequest (WithdrawItem), AutoReload (AutomaticReload), SetNextWeapon
// (SelectNextWeapon).

#include "engine/core/ObjectHandle.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Record.h"
#include "engine/reflection/Value.h"
#include "framework/PlayerEventHub.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/items/ItemInventory.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gameplay {

// When a newly arrived item is wielded.
struct WieldOnArrivalOptions {
  bool Always = false;        // every time an item with a weapon arrives
  bool WhenUnarmed = true;    // when no weapon is current
  bool WhenOutOfAmmo = true;  // when the current weapon (not of type 2) has nothing loaded
  bool WhenNew = true;        // when the player held no record of the kind before
  bool OnlyFirstArrival = true;  // only the first time the kind arrives; takes the place of WhenNew
  LANTERN_RECORD_FIELDS();
};

// What a reset does.
struct ResetOptions {
  bool RestoreContent = true;  // put the start content back
  LANTERN_RECORD_FIELDS();
};

class PlayerItemInventory : public ItemInventory {
  LANTERN_OBJECT(PlayerItemInventory, ItemInventory)

  static constexpr const char* kDefaultMissingPartsError =
      "PlayerItemInventory: the player needs an event hub and a weapon selector on the inventory's object";
  static constexpr const char* kUnidentifiedLead = "PlayerItemInventory: the weapon '";
  static constexpr const char* kUnidentifiedTail = "' has no ItemIdentity, so it can't be wielded and spends nothing";
  static constexpr const char* kThrownNotHolderMiddle = ": the thrown weapon '";
  static constexpr const char* kThrownNotHolderTail = "' stands for an item that holds no units; the switch is refused";
  static constexpr const char* kUsageError =
      ": an item is given or taken with a list of the item and an optional count, such as [item, 3]";
  static constexpr const char* kBadCountError = ": the count of an item list must be a whole number";
  // GetWeaponForRecord's line per weapon: lead, position, middle, kind (or none).
  static constexpr const char* kExaminedLead = "PlayerItemInventory: weapon ";
  static constexpr const char* kExaminedMiddle = " holds ";
  static constexpr const char* kExaminedNone = "no item";
  static constexpr const char* kRememberedTwice = ": that record already has its weapon";
  // Weapon types with their own rules.
  static constexpr int32_t kThrownType = 3;
  // Seconds from a removal to the next-weapon attempt and to the check of the current weapon, and
  // from the last unit spent to the automatic reload.
  static constexpr float kNextWeaponDelay = 0.35f;
  static constexpr float kCheckDelay = 1.0f;
  static constexpr float kEmptyReloadDelay = 0.3f;


  // Settings.
  std::string MissingPartsError = kDefaultMissingPartsError;
  WieldOnArrivalOptions WieldOnArrival;
  gameplay::ResetOptions ResetOptions;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void AddItemRecord(ItemDefinition* definition, int32_t id) override;
  void RemoveItemRecord(const ItemRecordPtr& record) override;
  void AddUnitHolderRecord(UnitHolderDefinition* definition, int32_t id, int32_t units) override;
  void RemoveUnitHolderRecord(const UnitHolderRecordPtr& record) override;
  bool AddUnitsToHolder(UnitHolderRecord* holder, int32_t count) override;
  bool RemoveUnitsFromHolder(UnitHolderRecord* holder, int32_t count) override;
  void RecalculateUsedSpace() override;
  // The reset: the kinds seen are forgotten, and the start content comes back when set to.
  void RestoreStartContent() override;

  // The record of the current weapon, kept until the switch ends.
  virtual ItemRecordPtr CurrentRecord();
  virtual ItemIdentity* GetWeaponIdentity(HeldWeapon* weapon);
  // A warning naming the weapon of that number; false always.
  virtual bool RefuseUnidentifiedWeapon(int32_t number);
  virtual void OnItemAdded(ItemDefinition* definition, bool hadBefore);
  // Writes one log line per weapon examined.
  virtual HeldWeapon* GetWeaponForRecord(const ItemRecordPtr& record);
  // Puts the current weapon away when the player no longer holds its item.
  virtual void CheckCurrentWeapon();
  virtual void TryWieldRecord(const ItemRecordPtr& record);
  virtual void OnRecordRemoving(const ItemRecord* record);

  // Hub handlers.
  virtual bool CanStart_SetWeapon();
  virtual bool OnAttempt_DepleteAmmo();
  virtual bool OnAttempt_RefillCurrentWeapon();
  virtual int32_t OnGet_CurrentWeaponAmmoCount();
  // Adds the number to the current holder, within its capacity and without booking space.
  virtual void OnSet_CurrentWeaponAmmoCount(int32_t units);
  virtual int32_t OnGet_CurrentWeaponMaxAmmoCount();
  virtual int32_t OnGet_CurrentWeaponClipCount();
  virtual int32_t OnMessage_ItemCountByName(std::string name);
  // [item, count]: a unit kind's units or items of a kind.
  virtual bool OnAttempt_AddItem(engine::Value items);
  virtual bool OnAttempt_ItemRequest(engine::Value items);
  virtual std::string OnGet_CurrentWeaponClipType();
  virtual void OnStop_SetWeapon();

  // The record of a weapon's kind (whatever the identity's id), its holder, and their counts.
  ItemRecordPtr WeaponRecord(HeldWeapon* weapon);
  UnitHolderRecord* WeaponHolder(HeldWeapon* weapon);
  int32_t LoadedUnits() { return OnGet_CurrentWeaponAmmoCount(); }
  int32_t SpareUnits() { return OnGet_CurrentWeaponClipCount(); }
  const std::unordered_map<engine::ObjectHandle, bool, engine::ObjectHandleHash>& KindsSeen() const {
    return kinds_seen_;
  }
  framework::PlayerEventHub* Hub();
  WeaponSelector* Selector();

 protected:
  // Whether a weapon of type 2 spends nothing.
  virtual bool Type2SpendsNothing() const { return true; }

 private:
  UnitHolderRecord* CurrentHolder();
  void BuildWeaponMaps();
  int32_t WeaponCount();
  HeldWeapon* WeaponNumbered(int32_t number);
  // Reads [item] or [item, count]; false after an error line for a list of another shape.
  bool ReadItemList(const engine::Value& items, ItemDefinition*& definition, int32_t& count);
  void AskAutomaticReload();
  void AskNextWeapon();

  std::unordered_map<engine::ObjectHandle, bool, engine::ObjectHandleHash> kinds_seen_;
  std::unique_ptr<std::unordered_map<const ItemRecord*, engine::Ref<HeldWeapon>>> weapon_by_record_;
  bool weapon_maps_built_ = false;
  std::unordered_map<engine::ObjectHandle, engine::Ref<ItemIdentity>, engine::ObjectHandleHash> identity_by_weapon_;
  std::unordered_map<engine::ObjectHandle, std::vector<engine::Ref<HeldWeapon>>, engine::ObjectHandleHash>
      weapons_by_unit_kind_;
  ItemRecordPtr current_record_;
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<WeaponSelector> selector_;
};

// Spends a unit also for a weapon of type 2, and says at awake that it is the variant.
class PlayerItemInventoryVariant : public PlayerItemInventory {
  LANTERN_OBJECT(PlayerItemInventoryVariant, PlayerItemInventory)

  static constexpr const char* kVariantWarningLead = "Note: ";
  static constexpr const char* kVariantWarningTail = " is the variant that spends ammunition for every weapon type";

  void Awake() override;

 protected:
  bool Type2SpendsNothing() const override { return false; }
};

}  // namespace gameplay
