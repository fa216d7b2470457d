/*
 * Builds the numbered weapon lists on waking, puts every weapon of the active list away on the
 * first frame and then takes the start weapon through the normal switch. A switch goes from
 * TrySwitchTo to CanStart_SetWeapon and OnStart_SetWeapon, which lowers the old weapon; after
 * SwitchDelay, OnStop_SetWeapon exchanges the weapons, raises the new one and schedules
 * FinishWielding. The current number and the selected weapon are set together in
 * MakeWeaponCurrent. The active list is a copy of one of the built lists, so replacing it leaves
 * those unchanged.
 */
#include "gameplay/weapons/WeaponSelector.h"

#include "engine/classlib/TextOrder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/LayerUtility.h"
#include "framework/TimerScheduler.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "player/FirstPersonCamera.h"

#include <algorithm>
#include <string_view>

namespace gameplay {

namespace {

// The timer scheduler knows the start-weapon call by this name, which is how it is cancelled.
constexpr std::string_view kStartWeaponMethod = "WieldStartWeapon";

// Active once the player is: the engine marks a waking hierarchy active object by object, and the
// selector on the player's root wakes before the objects under it are marked.
bool ActiveUnder(const engine::GameObject* object) {
  for (const engine::Transform* t = object->transform(); t != nullptr; t = t->parent())
    if (!t->gameObject()->activeSelf() || t->gameObject()->isAsset()) return false;
  return true;
}

// The search includes inactive objects because some may not be marked active yet; ActiveUnder then
// drops those that are really switched off.
template <typename T>
T* FindActiveUnder(const engine::GameObject* root) {
  for (T* found : root->GetComponentsInChildren<T>(true))
    if (ActiveUnder(found->gameObject())) return found;
  return nullptr;
}

// A missing argument or one of another type counts as 0, which for a switch means no weapon.
int32_t IntArgument(const framework::ActivityEvent& activity) {
  const int32_t* n = activity.Argument().TryAs<int32_t>();
  return n != nullptr ? *n : 0;
}

}  // namespace

// The lists must exist before the clamp, which takes its upper bound from them: with three
// weapons, an InitialWeapon of 5 becomes 3.
void WeaponSelector::Awake() {
  hub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
  if (weapon_lists_.empty()) BuildWeaponLists();
  InitialWeapon = std::clamp(InitialWeapon, 0, WeaponCount());
}

void WeaponSelector::OnEnable() {
  if (hub_) hub_->AttachListener(this);
}

void WeaponSelector::OnDisable() {
  if (hub_) hub_->DetachListener(this);
}

// The test is on the built lists, not on the active one, so an empty list given to SetWeapons does
// not by itself cause a rebuild.
const WeaponSelector::WeaponList& WeaponSelector::Weapons() {
  if (weapon_lists_.empty()) BuildWeaponLists();
  return weapons_;
}

int32_t WeaponSelector::WeaponCount() const { return static_cast<int32_t>(weapons_.size()); }

// The weapons under the camera form the first list and so the active one. Weapons elsewhere under
// the player are grouped by their direct parent, one list for each parent, and can be chosen with
// UseWeaponList.
void WeaponSelector::BuildWeaponLists() {
  weapon_lists_.clear();
  WeaponList cameraList;
  if (player::FirstPersonCamera* eye = FindActiveUnder<player::FirstPersonCamera>(gameObject())) {
    // The player's own camera is not enabled yet when the selector wakes first; it is the main one.
    engine::Camera* main = engine::Camera::main();
    cameraList = MakeWeaponList(main != nullptr ? main->transform() : eye->transform());
    if (!cameraList.empty()) weapon_lists_.push_back(cameraList);
  }
  std::vector<HeldWeapon*> found;
  for (HeldWeapon* weapon : GetComponentsInChildren<HeldWeapon>(true))
    if (ActiveUnder(weapon->gameObject())) found.push_back(weapon);
  // Equal counts are taken to mean that the camera list covers everything. With four weapons under
  // the camera and six found, the other two are grouped below.
  if (weapon_lists_.empty() || cameraList.size() != found.size()) {
    std::vector<engine::Transform*> parents;
    for (HeldWeapon* weapon : found) {
      const bool inCameraList = std::any_of(cameraList.begin(), cameraList.end(),
                                            [weapon](const engine::Ref<HeldWeapon>& w) { return w.get() == weapon; });
      engine::Transform* parent = weapon->transform()->parent();
      // Weapons already in the camera list are left out, and a parent shared by several weapons is
      // noted once, so no group is built twice.
      if (inCameraList || parent == nullptr) continue;
      if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
    }
    for (engine::Transform* parent : parents) {
      WeaponList list = MakeWeaponList(parent);
      // These groups are put away here because the first frame's SwitchInstantly only reaches the
      // active list.
      DeactivateWeapons(list);
      weapon_lists_.push_back(std::move(list));
    }
  }
  // Disabling the component stops Update, and clearing the active list makes WeaponCount 0, so
  // that no number passes the range checks except 0.
  if (weapon_lists_.empty()) {
    engine::Debug::LogError(ToString() + kNoListsError, this);
    SetEnabled(false);
    weapons_.clear();
    return;
  }
  weapons_ = weapon_lists_.front();
}

WeaponSelector::WeaponList WeaponSelector::MakeWeaponList(engine::Transform* parent) {
  if (parent->GetComponent<HeldWeapon>() != nullptr) {
    engine::Debug::LogError(ToString() + kParentIsWeaponError, this);
    return {};
  }
  std::vector<HeldWeapon*> found = parent->gameObject()->GetComponentsInChildren<HeldWeapon>(true);
  // This order decides the weapon numbers, so renaming a weapon object can renumber it: Axe, Mace
  // and pistol become 1, 2 and 3 whatever their case. The stable sort keeps equal names in the
  // order they were found.
  std::stable_sort(found.begin(), found.end(), [](const HeldWeapon* a, const HeldWeapon* b) {
    return engine::TextOrder::CompareIgnoringCase(a->gameObject()->name(), b->gameObject()->name()) < 0;
  });
  if (found.empty()) engine::Debug::LogError(ToString() + kEmptyGroupError, this);
  return WeaponList(found.begin(), found.end());
}

void WeaponSelector::Update() {
  // The index is -1 only before the first frame, so this block runs once. With the default delays
  // the start weapon is requested 0.1 + 0.1 = 0.2 s later.
  if (current_index_ == -1) {
    SwitchInstantly(0);
    // Without weapons the switch refuses; the start-up must still happen only once.
    if (current_index_ == -1) current_index_ = 0;
    framework::TimerScheduler::Schedule(SwitchDelay + kStartWeaponExtraDelay,
                                        LANTERN_METHOD(this, &WeaponSelector::WieldStartWeapon));
  }
  PollFiring();
}

// Goes through the activity, so the start weapon obeys the same conditions as any switch, and a
// refusal is logged but not retried. The range is tested again because the active list may have
// been replaced since Awake; 0 means starting unarmed.
void WeaponSelector::WieldStartWeapon() {
  if (InitialWeapon <= 0 || InitialWeapon > WeaponCount()) return;
  if (TrySwitchTo(InitialWeapon)) return;
  const HeldWeapon* weapon = weapons_[static_cast<size_t>(InitialWeapon - 1)].get();
  engine::Debug::LogWarning(ToString() + kStartRefusedLead + (weapon ? weapon->gameObject()->name() : std::string()) +
                                kStartRefusedTail,
                            this);
}

// Asks on every frame of a running attack and leaves the pace to whoever answers, as WeaponEmitter
// does with CanFire. Nothing is asked during a switch or before the selected weapon is wielded and
// visible.
void WeaponSelector::PollFiring() {
  framework::PlayerEventHub* hub = hub_.get();
  if (hub == nullptr || !(hub->BodyYawTracking->Get() || hub->FireAllowed->Get()) || !hub->Attack->IsRunning())
    return;
  if (hub->SetWeapon->IsRunning()) return;
  if (HeldWeapon* weapon = selected_.get(); weapon != nullptr && !weapon->WieldedAndVisible()) return;
  // Also without a weapon: an unarmed attack is still an attack.
  hub->Fire->Try();
}

// A refused number changes nothing, and an empty list refuses even 0. Otherwise the old weapon's
// state is reset while it is still selected, the whole active list is put away, and only then is
// the new weapon activated.
void WeaponSelector::SwitchInstantly(int32_t number) {
  const int32_t count = WeaponCount();
  if (count == 0) {
    engine::Debug::LogError(ToString() + kNoWeaponsError, this);
    return;
  }
  if (number < 0 || number > count) {
    engine::Debug::LogError(ToString() + kNumberLead + std::to_string(number) + kNumberTail, this);
    return;
  }
  if (HeldWeapon* current = selected_.get()) current->ResetState();
  DeactivateWeapons(weapons_);
  MakeWeaponCurrent(number);
}

// The number is stored even when it has no weapon; the selection is then null, which is the
// unarmed state. The previous weapon is not put away here, so that is up to the caller.
void WeaponSelector::MakeWeaponCurrent(int32_t number) {
  current_index_ = number;
  selected_ = nullptr;
  if (number <= 0 || number > WeaponCount()) return;
  selected_ = weapons_[static_cast<size_t>(number - 1)];
  if (selected_) selected_->ActivateWithSiblings(true);
}

void WeaponSelector::DeactivateWeapons(const WeaponList& weapons) {
  for (const engine::Ref<HeldWeapon>& ref : weapons) {
    HeldWeapon* weapon = ref.get();
    // An entry can be null, for example once its weapon has been destroyed.
    if (weapon == nullptr) continue;
    weapon->ActivateWithSiblings(false);
    if (auto* firstPerson = dynamic_cast<FirstPersonWeapon*>(weapon); firstPerson && firstPerson->ThirdPersonObject)
      firstPerson->ThirdPersonObject->SetActive(false);
  }
}

// Replaces only the list. The current number and the selected weapon stay as they were until the
// next switch, so until then the number may not match the new list.
void WeaponSelector::UseWeaponList(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(weapon_lists_.size())) return;
  weapons_ = weapon_lists_[static_cast<size_t>(index)];
}

void WeaponSelector::PutWeaponOnLayer(int32_t layer) {
  // Number 0 and the initial -1 have no element, so nothing happens while unarmed.
  if (current_index_ < 1 || current_index_ > WeaponCount()) return;
  if (HeldWeapon* weapon = weapons_[static_cast<size_t>(current_index_ - 1)].get())
    framework::LayerUtility::SetLayer(weapon->gameObject(), layer, true);
}

void WeaponSelector::RefreshWeapons() {
  for (const engine::Ref<HeldWeapon>& ref : Weapons()) {
    if (HeldWeapon* weapon = ref.get()) {
      weapon->Refresh();
      weapon->ApplyViewMode();
    }
  }
}

int32_t WeaponSelector::GetWeaponNumber(const HeldWeapon* weapon) {
  const WeaponList& weapons = Weapons();
  // An entry whose weapon is gone yields null, which a null argument would match without the
  // second test.
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i].get() == weapon && weapon != nullptr) return static_cast<int32_t>(i) + 1;
  return 0;
}

HeldWeapon* WeaponSelector::SwitchTarget() {
  framework::PlayerEventHub* hub = hub_.get();
  if (hub == nullptr || !hub->SetWeapon->IsRunning()) return nullptr;
  const int32_t* n = hub->SetWeapon->Argument().TryAs<int32_t>();
  if (n == nullptr) return nullptr;
  // Number 3 gives element 2. A number past the end gives null rather than an error.
  const size_t index = static_cast<size_t>(std::max(*n - 1, 0));
  return index < weapons_.size() ? weapons_[index].get() : nullptr;
}

// The start-weapon timer has no handle and is found by its method name, so renaming
// WieldStartWeapon means changing the constant too.
void WeaponSelector::CancelTimers() {
  framework::TimerScheduler::CancelAllByMethod(kStartWeaponMethod);
  post_wield_timer_.Cancel();
  attack_state_timer_.Cancel();
}

// True means only that the switch has begun; the selected weapon changes when it ends. Without a
// hub it is false.
bool WeaponSelector::TrySwitchTo(int32_t number) {
  return hub_ && hub_->SetWeapon->TryBeginWithArgument(number);
}

// Asking for the current weapon is refused, so it is not lowered and raised again. The upper bound
// is inclusive because numbers start at 1.
bool WeaponSelector::CanStart_SetWeapon() {
  const int32_t n = IntArgument(*hub_->SetWeapon);
  return n != current_index_ && n >= 0 && n <= WeaponCount() && !hub_->Reload->IsRunning();
}

void WeaponSelector::OnStart_SetWeapon() {
  framework::PlayerEventHub& hub = *hub_;
  // Keeps a pending start weapon or the end of an earlier wield from interfering with this switch.
  // It comes before the End calls because ending the attack leads to OnStop_Attack, whose newly
  // scheduled state reset must survive.
  CancelTimers();
  const HeldWeapon* target = SwitchTarget();
  if (target == nullptr || target->WeaponType != HeldWeapon::kUninterruptingType) {
    // SwitchDelay is added so that the pause outlasts the switch: by default 0.3 + 0.1 = 0.4 s, of
    // which 0.3 s remain once the new weapon is out.
    hub.Reload->End(ReloadPauseOnSwitch + SwitchDelay);
    hub.Zoom->End(ZoomPauseOnSwitch + SwitchDelay);
    hub.Attack->End(AttackPauseOnSwitch + SwitchDelay);
  }
  // Only lowers the old weapon. It stays selected until OnStop_SetWeapon replaces it.
  if (HeldWeapon* current = selected_.get()) current->Wield(false);
  // The hub schedules the automatic stop after the start handlers: this switch lasts SwitchDelay.
  hub.SetWeapon->SetAutoStopAfter(SwitchDelay);
}

// The exchange comes first, so that Wield reaches the new weapon and not the old one. After a
// switch to 0 there is nothing to wield, but FinishWielding is still scheduled.
void WeaponSelector::OnStop_SetWeapon() {
  SwitchInstantly(IntArgument(*hub_->SetWeapon));
  if (HeldWeapon* current = selected_.get()) current->Wield(true);
  framework::TimerScheduler::Schedule(PostWieldDelay, LANTERN_METHOD(this, &WeaponSelector::FinishWielding),
                                      &post_wield_timer_);
}

void WeaponSelector::FinishWielding() {
  framework::PlayerEventHub* hub = hub_.get();
  if (hub == nullptr) return;
  hub->RefreshActivityStates();
  // A weapon drawn with no rounds loaded asks for a reload at once; an unarmed player does not.
  if (selected_ && hub->CurrentWeaponAmmoCount->Get() == 0) hub->AutoReload->Try();
}

bool WeaponSelector::CanStart_Reload() {
  framework::PlayerEventHub& hub = *hub_;
  return selected_ && !hub.Attack->IsRunning() && !hub.SetWeapon->IsRunning() && !hub.Reload->IsRunning();
}

void WeaponSelector::OnStart_Reload() {
  // A reload of 2 s holds the attack back for 2.3 s with the default pause.
  hub_->Attack->End(hub_->CurrentWeaponReloadDuration->Get() + AttackPauseAfterReload);
}

// The attack state lingers for StateResetDelay after the attack. The handle lets CancelTimers drop
// the reset when a switch starts.
void WeaponSelector::OnStop_Attack() {
  framework::TimerScheduler::Schedule(StateResetDelay, LANTERN_METHOD(this, &WeaponSelector::ResetAttackState),
                                      &attack_state_timer_);
}

void WeaponSelector::ResetAttackState() {
  framework::PlayerEventHub* hub = hub_.get();
  // If the attack is running again, the state is left on, and the stop of that attack schedules
  // its own reset.
  if (hub == nullptr || hub->Attack->IsRunning()) return;
  // The hub switches the attack's state on when the attack starts and leaves it on.
  if (HeldWeapon* current = selected_.get()) current->SetNamedState(hub->Attack->Name(), false);
}

// Tries numbers downwards and wraps from 1 to the last, never offering 0. With three weapons and
// the first one current it tries 3, 2, 1 and 3 until a switch begins; 1 is refused as the current
// weapon. The loop is bounded, so it also ends when every switch is refused, as during a reload.
bool WeaponSelector::OnAttempt_SetPrevWeapon() {
  const int32_t count = WeaponCount();
  if (count == 0) return false;
  int32_t candidate = current_index_ >= 2 ? current_index_ - 1 : count;
  for (int32_t i = 0; i < count + 1; ++i) {
    if (TrySwitchTo(candidate)) return true;
    candidate = candidate > 1 ? candidate - 1 : count;
  }
  return false;
}

// Counts upwards and relies on CanStart_SetWeapon to refuse numbers past the end. With three
// weapons and the third current it tries 4, 5, 1 and 2, so the first weapon follows the last and 0
// is never requested.
bool WeaponSelector::OnAttempt_SetNextWeapon() {
  const int32_t count = WeaponCount();
  int32_t at = current_index_;
  for (int32_t i = 0; i < count + 1; ++i) {
    if (TrySwitchTo(at + 1)) return true;
    at = at > count ? 0 : at + 1;
  }
  return false;
}

bool WeaponSelector::OnAttempt_SetWeaponByItem(engine::Value name) {
  const std::string* text = name.TryAs<std::string>();
  if (text == nullptr) return false;
  const WeaponList& weapons = Weapons();
  for (size_t i = 0; i < weapons.size(); ++i) {
    const HeldWeapon* weapon = weapons[i].get();
    // The name must match exactly, including case, although the numbering ignores case. The first
    // match decides: if its switch is refused, later weapons of the same name are not tried.
    if (weapon != nullptr && weapon->gameObject()->name() == *text) return TrySwitchTo(static_cast<int32_t>(i) + 1);
  }
  return false;
}

std::string WeaponSelector::OnGet_CurrentWeaponName() {
  return selected_ ? selected_->gameObject()->name() : std::string();
}

bool WeaponSelector::OnGet_CurrentWeaponWielded() { return selected_ && selected_->WieldedAndVisible(); }

// Unarmed answers 0, the same as a weapon whose type is 0, so a caller that must tell them apart
// needs the weapon's number.
int32_t WeaponSelector::OnGet_CurrentWeaponType() { return selected_ ? selected_->WeaponType : 0; }

int32_t WeaponSelector::OnGet_CurrentWeaponGrip() { return selected_ ? selected_->WeaponGrip : 0; }

LANTERN_REGISTER(WeaponSelector) {
  LANTERN_FIELD(InitialWeapon);
  LANTERN_FIELD(StateResetDelay);
  LANTERN_FIELD(PostWieldDelay);
  LANTERN_FIELD(SwitchDelay);
  LANTERN_FIELD(ReloadPauseOnSwitch);
  LANTERN_FIELD(ZoomPauseOnSwitch);
  LANTERN_FIELD(AttackPauseOnSwitch);
  LANTERN_FIELD(AttackPauseAfterReload);
  LANTERN_FIELD(AutomaticReload);
  LANTERN_CALLABLE(CanStart_SetWeapon);
  LANTERN_CALLABLE(OnStart_SetWeapon);
  LANTERN_CALLABLE(OnStop_SetWeapon);
  LANTERN_CALLABLE(CanStart_Reload);
  LANTERN_CALLABLE(OnStart_Reload);
  LANTERN_CALLABLE(OnStop_Attack);
  LANTERN_CALLABLE(OnAttempt_SetPrevWeapon);
  LANTERN_CALLABLE(OnAttempt_SetNextWeapon);
  LANTERN_CALLABLE(OnAttempt_SetWeaponByItem);
  LANTERN_CALLABLE(OnGet_CurrentWeaponIndex);
  LANTERN_CALLABLE(OnGet_CurrentWeaponName);
  LANTERN_CALLABLE(OnGet_CurrentWeaponWielded);
  LANTERN_CALLABLE(OnGet_CurrentWeaponType);
  LANTERN_CALLABLE(OnGet_CurrentWeaponGrip);
}

}  // namespace gameplay
