/*
 * Serves the player's hub from two lists of named records, with lookups going through Find. Find
 * builds the name index on first use, and building it drops duplicate names from the lists, so
 * record pointers and weapon numbers hold only until the next rebuild. The selected weapon is kept
 * as a name: RefreshCurrentWeapon sets it once a switch has ended, and the ammunition handlers
 * look it up again when called. Awake has to sort the weapons before their numbers mean anything.
 */
#include "gameplay/items/NamedItemInventory.h"

#include "engine/classlib/TextOrder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/TimerScheduler.h"

#include <algorithm>

namespace gameplay {

LANTERN_RECORD(NamedItemRecord) {
  LANTERN_RECORD_FIELD(Name);
  LANTERN_RECORD_FIELD(Count);
  LANTERN_RECORD_FIELD(Capacity);
  LANTERN_RECORD_FIELD(ClearOnReset);
}

LANTERN_RECORD(NamedWeaponRecord) {
  r.Field<std::string>("Name", &NamedWeaponRecord::Name);
  r.Field<int32_t>("Count", &NamedWeaponRecord::Count);
  r.Field<int32_t>("Capacity", &NamedWeaponRecord::Capacity);
  r.Field<bool>("ClearOnReset", &NamedWeaponRecord::ClearOnReset);
  LANTERN_RECORD_FIELD(AmmoName);
  LANTERN_RECORD_FIELD(LoadedAmmo);
  LANTERN_RECORD_FIELD(ClipCapacity);
}

LANTERN_REGISTER(NamedItemInventory) {
  LANTERN_FIELD(Items);
  LANTERN_FIELD(Weapons);
  LANTERN_CALLABLE(OnAttempt_AddItem);
  LANTERN_CALLABLE(OnAttempt_ItemRequest);
  LANTERN_CALLABLE(OnAttempt_AddUnits);
  LANTERN_CALLABLE(OnAttempt_DepleteAmmo);
  LANTERN_CALLABLE(OnAttempt_RefillCurrentWeapon);
  LANTERN_CALLABLE(OnGet_CurrentWeaponAmmoCount);
  LANTERN_CALLABLE(OnSet_CurrentWeaponAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponClipCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponClipType);
  LANTERN_CALLABLE(CanStart_SetWeapon);
  LANTERN_CALLABLE(OnStop_SetWeapon);
  LANTERN_CALLABLE(RefreshCurrentWeapon);
}

// Set-up -------------------------------------------------------------------------------------------

void NamedItemInventory::Awake() {
  // The search starts at the root of the hierarchy, so the hub need not sit on this object or
  // above it.
  auto* hub = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
  Player = dynamic_cast<framework::FirstPersonEventHub*>(hub);
  // Logged only for a hub of another type. With no hub at all Player stays null without a message,
  // and OnEnable attaches nothing.
  if (hub != nullptr && !Player) engine::Debug::LogError(ToString() + kWrongHubError, this);
  // The order ignores case, and the stable sort leaves names that differ only in case in their
  // list order. Weapon numbers are positions in this order.
  std::stable_sort(Weapons.begin(), Weapons.end(), [](const NamedWeaponRecord& a, const NamedWeaponRecord& b) {
    return engine::TextOrder::CompareIgnoringCase(a.Name, b.Name) < 0;
  });
}

void NamedItemInventory::OnEnable() {
  if (Player) Player->AttachListener(this);
}

void NamedItemInventory::OnDisable() {
  if (Player) Player->DetachListener(this);
}

// The index ----------------------------------------------------------------------------------------

void NamedItemInventory::BuildIndex() {
  index_.clear();
  // From the last record to the first, so that a later duplicate wins; the earlier ones leave
  // their lists. Items come first: a weapon named like an item leaves the weapons.
  auto take = [this](auto& list, bool weapon) {
    // First pass: mark the survivors without moving anything. For the names A, B, A the walk from
    // the end accepts the last A and B and refuses the first A, so keep is false, true, true.
    std::vector<bool> keep(list.size(), false);
    for (size_t i = list.size(); i-- > 0;) keep[i] = index_.try_emplace(list[i].Name, Entry{weapon, 0}).second;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!keep[i]) continue;
      // Survivors close up towards the front. The test keeps a record from being moved onto
      // itself, which could lose its name.
      if (kept != i) list[kept] = std::move(list[i]);
      // The name is read from the new place, since the record at i may just have been moved from.
      // In the A, B, A example B gets position 0 and A position 1.
      index_[list[kept].Name].position = kept;
      ++kept;
    }
    // Cuts off the refused and moved-from records at the end. A pointer taken before this may now
    // lead to a different record or past the end.
    list.resize(kept);
  };
  take(Items, false);
  take(Weapons, true);
  index_built_ = true;
}

// A stored position counts only if it lies within its list and the record there still bears the
// name. Otherwise the answer is null, which Find takes as the sign to rebuild.
NamedItemRecord* NamedItemInventory::Resolve(const Entry& entry, std::string_view name) {
  if (entry.weapon) {
    if (entry.position < Weapons.size() && Weapons[entry.position].Name == name) return &Weapons[entry.position];
  } else if (entry.position < Items.size() && Items[entry.position].Name == name) {
    return &Items[entry.position];
  }
  return nullptr;
}

NamedItemRecord* NamedItemInventory::Find(std::string_view name) {
  // A copy: the name may be a record's own, which building the index may move.
  const std::string key(name);
  if (!index_built_) BuildIndex();
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  if (NamedItemRecord* record = Resolve(it->second, key)) return record;
  // The lists were changed since the index was built: the index follows them.
  BuildIndex();
  it = index_.find(key);
  return it != index_.end() ? Resolve(it->second, key) : nullptr;
}

// Queries ------------------------------------------------------------------------------------------

bool NamedItemInventory::HasItem(std::string_view name) {
  const NamedItemRecord* record = Find(name);
  return record != nullptr && record->Count > 0;
}

NamedItemRecord* NamedItemInventory::GetRecord(std::string_view name) {
  NamedItemRecord* record = Find(name);
  if (record == nullptr) engine::Debug::LogError(ToString() + kNoRecordLead + std::string(name) + kNoRecordTail, this);
  return record;
}

NamedWeaponRecord* NamedItemInventory::GetWeaponRecord(std::string_view name) {
  if (name.empty()) return nullptr;
  NamedItemRecord* record = Find(name);
  // The cast gives null for a missing record as well as for a plain item, so the test below tells
  // the two apart for the message.
  if (auto* weapon = dynamic_cast<NamedWeaponRecord*>(record)) return weapon;
  if (record != nullptr)
    engine::Debug::LogError(ToString() + kNotWeaponLead + std::string(name) + kNotWeaponTail, this);
  else
    engine::Debug::LogError(ToString() + kNoWeaponLead + std::string(name) + kNoWeaponTail, this);
  return nullptr;
}

int32_t NamedItemInventory::ItemCount(std::string_view name) {
  const NamedItemRecord* record = Find(name);
  return record != nullptr ? record->Count : 0;
}

// The pointers lead into Weapons itself and hold only until that list is changed or the index is
// rebuilt.
std::vector<NamedWeaponRecord*> NamedItemInventory::WeaponList() {
  std::vector<NamedWeaponRecord*> list;
  for (NamedWeaponRecord& weapon : Weapons) list.push_back(&weapon);
  return list;
}

std::vector<NamedWeaponRecord*> NamedItemInventory::OwnedWeapons() {
  // Built before collecting, so that duplicates are gone and the first later lookup does not shift
  // the records just handed out.
  if (!index_built_) BuildIndex();
  std::vector<NamedWeaponRecord*> owned;
  for (NamedWeaponRecord& weapon : Weapons)
    if (weapon.Count == 1) owned.push_back(&weapon);
  return owned;
}

// Looked up by name on each call, so records may move between calls. A name that now belongs to a
// plain item gives null without an error line.
NamedWeaponRecord* NamedItemInventory::SelectedWeapon() {
  return selected_.empty() ? nullptr : dynamic_cast<NamedWeaponRecord*>(Find(selected_));
}

void NamedItemInventory::SetSelectedWeapon(NamedWeaponRecord* weapon) {
  selected_ = weapon != nullptr ? weapon->Name : std::string();
}

void NamedItemInventory::RefreshCurrentWeapon() {
  framework::FirstPersonEventHub* player = Player.get();
  if (player == nullptr) return;
  // Asks again later while the new weapon is not yet in hand. After 50 waits of 0.1, 5 in all, it
  // goes on with whatever name the hub gives.
  if (!player->CurrentWeaponWielded->Get() && RefreshTries < kMaxRefreshTries) {
    ++RefreshTries;
    framework::TimerScheduler::Schedule(kRefreshInterval,
                                        LANTERN_METHOD(this, &NamedItemInventory::RefreshCurrentWeapon));
    return;
  }
  // Cleared so that the next switch gets its full number of tries.
  RefreshTries = 0;
  // Putting the weapon away names none: the last one stays selected.
  const std::string name = player->CurrentWeaponName->Get();
  // A name without a weapon record logs an error and clears the selection, after which the
  // ammunition queries answer 0.
  if (!name.empty()) SetSelectedWeapon(GetWeaponRecord(name));
}

// Capacities and the selected weapon stay as they are; only counts and loaded rounds are emptied.
void NamedItemInventory::ResetCounts() {
  if (!index_built_) BuildIndex();
  for (NamedItemRecord& item : Items)
    if (item.ClearOnReset) item.Count = 0;
  for (NamedWeaponRecord& weapon : Weapons) {
    if (!weapon.ClearOnReset) continue;
    weapon.Count = 0;
    weapon.LoadedAmmo = 0;
  }
}

// Hub handlers -------------------------------------------------------------------------------------

bool NamedItemInventory::ReadNamedList(const engine::Value& list, std::string& name, int32_t& count,
                                       int32_t defaultCount) {
  const auto* items = list.TryAs<std::vector<engine::Value>>();
  const std::string* text = items != nullptr && !items->empty() ? items->front().TryAs<std::string>() : nullptr;
  const int32_t* number = items != nullptr && items->size() == 2 ? (*items)[1].TryAs<int32_t>() : nullptr;
  // The order of the tests matters: a text was found only if the list exists and is not empty, so
  // size() is reached with a valid pointer. ["Shells"] passes with the default count, while
  // ["Shells", "2"] fails because its second value is not a whole number.
  if (text == nullptr || items->size() > 2 || (items->size() == 2 && number == nullptr)) {
    engine::Debug::LogError(ToString() + kBadListError, this);
    return false;
  }
  name = *text;
  count = number != nullptr ? *number : defaultCount;
  return true;
}

bool NamedItemInventory::OnAttempt_AddItem(engine::Value items) {
  std::string name;
  int32_t count = 1;
  if (!ReadNamedList(items, name, count, 1)) return false;
  NamedItemRecord* record = GetRecord(name);
  if (record == nullptr) return false;
  // Raised before the comparison, so that a record set up with capacity 0 can still take one.
  record->Capacity = std::max(1, record->Capacity);
  if (record->Count >= record->Capacity) return false;
  // What does not fit is dropped: with Count 4, Capacity 5 and 3 given, Count becomes 5 and the
  // call succeeds.
  record->Count = std::min(record->Count + count, record->Capacity);
  return true;
}

bool NamedItemInventory::OnAttempt_ItemRequest(engine::Value items) {
  std::string name;
  int32_t count = 1;
  if (!ReadNamedList(items, name, count, 1)) return false;
  NamedItemRecord* record = GetRecord(name);
  if (record == nullptr || record->Count <= 0) return false;
  // Takes what there is: asking for 5 of 2 leaves 0 and still succeeds.
  record->Count = std::max(record->Count - count, 0);
  return true;
}

bool NamedItemInventory::OnAttempt_AddUnits(engine::Value units) {
  constexpr int32_t kFill = -1;
  std::string name;
  int32_t count = kFill;
  if (!ReadNamedList(units, name, count, kFill)) return false;
  NamedWeaponRecord* weapon = GetWeaponRecord(name);
  if (weapon == nullptr) return false;
  // Without a number the clip is filled; with one, 8 loaded plus 5 in a clip of 10 gives 10. Spare
  // ammunition is not touched.
  weapon->LoadedAmmo = count == kFill ? weapon->ClipCapacity : std::min(weapon->LoadedAmmo + count, weapon->ClipCapacity);
  return true;
}

bool NamedItemInventory::OnAttempt_DepleteAmmo() {
  NamedWeaponRecord* weapon = SelectedWeapon();
  if (weapon == nullptr) return false;
  if (weapon->LoadedAmmo > 0) {
    --weapon->LoadedAmmo;
    return true;
  }
  return weapon->ClipCapacity == 0;
}

bool NamedItemInventory::OnAttempt_RefillCurrentWeapon() {
  NamedWeaponRecord* weapon = SelectedWeapon();
  // A weapon with ClipCapacity 0 is refused here as well, since 0 loaded is already enough.
  if (weapon == nullptr || weapon->LoadedAmmo >= weapon->ClipCapacity) return false;
  NamedItemRecord* spare = GetRecord(weapon->AmmoName);
  if (spare == nullptr || spare->Count <= 0) return false;
  // One spare unit is a full clip.
  spare->Count = std::max(spare->Count - 1, 0);
  // Rounds still loaded are not returned: 3 of 10 loaded with 2 spare becomes 10 loaded with 1
  // spare.
  weapon->LoadedAmmo = weapon->ClipCapacity;
  return true;
}

int32_t NamedItemInventory::OnGet_CurrentWeaponAmmoCount() {
  const NamedWeaponRecord* weapon = SelectedWeapon();
  return weapon != nullptr ? weapon->LoadedAmmo : 0;
}

void NamedItemInventory::OnSet_CurrentWeaponAmmoCount(int32_t rounds) {
  if (NamedWeaponRecord* weapon = SelectedWeapon()) weapon->LoadedAmmo = rounds;
}

int32_t NamedItemInventory::OnGet_CurrentWeaponClipCount() {
  const NamedWeaponRecord* weapon = SelectedWeapon();
  // A missing ammunition record counts as 0 here without a message, while a refill logs an error
  // for it.
  return weapon != nullptr ? ItemCount(weapon->AmmoName) : 0;
}

std::string NamedItemInventory::OnGet_CurrentWeaponClipType() {
  const NamedWeaponRecord* weapon = SelectedWeapon();
  return weapon != nullptr ? weapon->AmmoName : std::string();
}

bool NamedItemInventory::CanStart_SetWeapon() {
  const int32_t* argument = Player ? Player->SetWeapon->Argument().TryAs<int32_t>() : nullptr;
  // A missing argument, or one that is not a whole number, reads as 0, which asks for no weapon
  // and is allowed.
  const int32_t number = argument != nullptr ? *argument : 0;
  if (number == 0) return true;
  // Built first: building may take duplicates out of the weapons and so renumber them.
  if (!index_built_) BuildIndex();
  if (number < 0 || number > static_cast<int32_t>(Weapons.size())) return false;
  return HasItem(Weapons[static_cast<size_t>(number - 1)].Name);
}

}  // namespace gameplay
