#pragma once
// A small player inventory that keeps items and weapons under their names, set up by the level
// designer as two lists of records of which it only changes the counts. It answers the
// first-person hub by name: it gives and takes items (the world pickups give through it), keeps
// the rounds loaded in each weapon, tells the weapon code how much ammunition the current weapon
// has, lets a weapon be chosen only while its item is held, and spends one loaded round per shot.
// Nothing is saved. It follows the selector's weapon through RefreshCurrentWeapon, which runs when
// a switch ends.
//
// The hub's words for what other parts of the game call otherwise: AddItem (GiveItem), ItemRequest
// (WithdrawItem), AddUnits (GiveUnits), DepleteAmmo (SpendAmmo), RefillCurrentWeapon (RefillClip),
// CurrentWeaponAmmoCount (CurrentWeaponLoadedUnits), CurrentWeaponClipCount
// (CurrentWeaponSpareUnits), CurrentWeaponClipType (CurrentWeaponUnitName), SetWeapon
// (WeaponSwitch), CurrentWeaponWielded (CurrentWeaponInHand), CurrentWeaponName
// (CurrentWeaponObjectName).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Record.h"
#include "engine/reflection/Value.h"
#include "framework/FirstPersonEventHub.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gameplay {

struct NamedItemRecord {
  static constexpr const char* kDefaultName = "Item";

  virtual ~NamedItemRecord() = default;

  std::string Name = kDefaultName;  // the key
  int32_t Count = 0;
  int32_t Capacity = 1;      // raised to at least 1 on each give
  bool ClearOnReset = true;  // ResetCounts empties it
  LANTERN_RECORD_FIELDS();
};

struct NamedWeaponRecord : NamedItemRecord {
  std::string AmmoName;  // the item record of this weapon's spare ammunition
  int32_t LoadedAmmo = 0;
  int32_t ClipCapacity = 10;  // 0: a weapon without ammunition, which always fires
  LANTERN_RECORD_FIELDS();
};

class NamedItemInventory : public engine::Behaviour {
  LANTERN_OBJECT(NamedItemInventory, engine::Behaviour)

  static constexpr const char* kWrongHubError =
      ": the player's event hub must be the first-person one; the inventory answers nothing";
  static constexpr const char* kNoRecordLead = ": no item record is named '";
  static constexpr const char* kNoRecordTail = "'";
  static constexpr const char* kNotWeaponLead = ": the item record '";
  static constexpr const char* kNotWeaponTail = "' is not a weapon";
  static constexpr const char* kNoWeaponLead = ": no weapon record is named '";
  static constexpr const char* kNoWeaponTail = "'";
  static constexpr const char* kBadListError =
      ": items are given and taken with a list of a name and an optional whole number, such as [\"Shells\", 2]";
  // RefreshCurrentWeapon waits this often, this many times, for the new weapon to be in hand.
  static constexpr float kRefreshInterval = 0.1f;
  static constexpr int32_t kMaxRefreshTries = 50;

  engine::Ref<framework::FirstPersonEventHub> Player;  // found on awake
  std::vector<NamedItemRecord> Items;
  std::vector<NamedWeaponRecord> Weapons;  // in name order from awake; weapon n is Weapons[n - 1]
  int32_t RefreshTries = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // False for a name without a record.
  bool HasItem(std::string_view name);
  // An error line for a name without a record.
  NamedItemRecord* GetRecord(std::string_view name);
  // None for an empty name; an error line for a record that is not a weapon or a missing one.
  NamedWeaponRecord* GetWeaponRecord(std::string_view name);
  int32_t ItemCount(std::string_view name);
  std::vector<NamedWeaponRecord*> WeaponList();
  // The weapon records whose Count is exactly 1.
  std::vector<NamedWeaponRecord*> OwnedWeapons();
  NamedWeaponRecord* SelectedWeapon();
  void SetSelectedWeapon(NamedWeaponRecord* weapon);

  void RefreshCurrentWeapon();
  void RefreshHook() { RefreshCurrentWeapon(); }
  void ResetCounts();

  // Hub handlers.
  bool OnAttempt_AddItem(engine::Value items);
  bool OnAttempt_ItemRequest(engine::Value items);
  bool OnAttempt_AddUnits(engine::Value units);
  bool OnAttempt_DepleteAmmo();
  bool OnAttempt_RefillCurrentWeapon();
  int32_t OnGet_CurrentWeaponAmmoCount();
  void OnSet_CurrentWeaponAmmoCount(int32_t rounds);
  int32_t OnGet_CurrentWeaponClipCount();
  std::string OnGet_CurrentWeaponClipType();
  bool CanStart_SetWeapon();
  void OnStop_SetWeapon() { RefreshHook(); }

 private:
  struct Entry {
    bool weapon = false;
    size_t position = 0;
  };
  // The record of the name, or null; the index is built on first use.
  NamedItemRecord* Find(std::string_view name);
  void BuildIndex();
  NamedItemRecord* Resolve(const Entry& entry, std::string_view name);
  // [name] or [name, n]; false after an error line for a list of another shape.
  bool ReadNamedList(const engine::Value& list, std::string& name, int32_t& count, int32_t defaultCount);

  bool index_built_ = false;
  std::unordered_map<std::string, Entry> index_;
  std::string selected_;  // the selected weapon's name; empty for none
};

}  // namespace gameplay
