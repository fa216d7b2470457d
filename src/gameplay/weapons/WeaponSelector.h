#pragma once
// Owns the player's weapons and switches between them. It finds the held weapons under the
// player, numbers them from 1 in name order (0 is no weapon, -1 before the first frame), and runs
// every switch as the hub's weapon-switch activity (SetWeapon, with the target number as its
// argument): it decides whether a switch may start, interrupts reloading, zooming and attacking,
// puts the old weapon away and wields the new one when the switch ends. While the attack runs it
// asks the hub to fire every frame, and it answers the hub's questions about the current weapon.
// The inventories, the head-up displays and the body animation read it directly.
//
// Another part of the game calls SelectedWeapon "CurrentWeapon", SwitchInstantly "SetWeapon" and
// PutWeaponOnLayer "SetWeaponLayer".

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"
#include "gameplay/weapons/HeldWeapon.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gameplay {

class WeaponSelector : public engine::Behaviour {
  LANTERN_OBJECT(WeaponSelector, engine::Behaviour)

  using WeaponList = std::vector<engine::Ref<HeldWeapon>>;

  static constexpr const char* kNoWeaponsError = ": there are no weapons under the player";
  static constexpr const char* kNoListsError = ": found no weapons to choose from; the selector is switched off";
  static constexpr const char* kParentIsWeaponError = ": the weapons' parent is a weapon itself; that group is left empty";
  static constexpr const char* kEmptyGroupError = ": a group of weapons holds none";
  static constexpr const char* kNumberLead = ": there is no weapon number ";
  static constexpr const char* kNumberTail = " to switch to";
  static constexpr const char* kStartRefusedLead = ": could not wield the start weapon '";
  static constexpr const char* kStartRefusedTail = "'";
  // The start weapon comes this long after the switch delay past the first frame.
  static constexpr float kStartWeaponExtraDelay = 0.1f;

  int32_t InitialWeapon = 0;  // clamped to 0..weapon count on awake
  float StateResetDelay = 0.5f;
  float PostWieldDelay = 0.5f;
  float SwitchDelay = 0.1f;  // how long a switch runs
  float ReloadPauseOnSwitch = 0.3f;
  float ZoomPauseOnSwitch = 0.3f;
  float AttackPauseOnSwitch = 0.3f;
  float AttackPauseAfterReload = 0.3f;
  bool AutomaticReload = true;  // read by WeaponSelectorVariant only

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  virtual void PollFiring();
  // At once, without the activity, its conditions or wielding.
  virtual void SwitchInstantly(int32_t number);
  virtual void CancelTimers();

  // Built on first use. Weapon number n is element n - 1.
  const WeaponList& Weapons();
  void SetWeapons(WeaponList weapons) { weapons_ = std::move(weapons); }
  const std::vector<WeaponList>& WeaponLists() const { return weapon_lists_; }
  int32_t CurrentWeaponIndex() const { return current_index_; }
  HeldWeapon* SelectedWeapon() const { return selected_.get(); }
  framework::PlayerEventHub* Hub() const { return hub_.get(); }

  void MakeWeaponCurrent(int32_t number);
  // Each is put away once its sound has finished; a first-person weapon's third-person object at once.
  static void DeactivateWeapons(const WeaponList& weapons);
  void UseWeaponList(int32_t index);
  void PutWeaponOnLayer(int32_t layer);
  void RefreshWeapons();
  // 0 when the weapon is not in the active list.
  int32_t GetWeaponNumber(const HeldWeapon* weapon);
  // The weapon a running switch goes to; a switch to 0 names the first weapon.
  HeldWeapon* SwitchTarget();
  const framework::TimerHandle& PostWieldTimer() const { return post_wield_timer_; }
  const framework::TimerHandle& AttackStateTimer() const { return attack_state_timer_; }

  // Hub handlers.
  bool CanStart_SetWeapon();
  void OnStart_SetWeapon();
  void OnStop_SetWeapon();
  bool CanStart_Reload();
  void OnStart_Reload();
  void OnStop_Attack();
  bool OnAttempt_SetPrevWeapon();
  bool OnAttempt_SetNextWeapon();
  // Takes a text; anything else answers false.
  bool OnAttempt_SetWeaponByItem(engine::Value name);
  int32_t OnGet_CurrentWeaponIndex() { return current_index_; }
  std::string OnGet_CurrentWeaponName();
  bool OnGet_CurrentWeaponWielded();
  int32_t OnGet_CurrentWeaponType();
  int32_t OnGet_CurrentWeaponGrip();

 private:
  void BuildWeaponLists();
  WeaponList MakeWeaponList(engine::Transform* parent);
  // Of the active list, without building it.
  int32_t WeaponCount() const;
  bool TrySwitchTo(int32_t number);
  void WieldStartWeapon();
  void FinishWielding();
  void ResetAttackState();

  engine::Ref<framework::PlayerEventHub> hub_;
  WeaponList weapons_;
  std::vector<WeaponList> weapon_lists_;
  int32_t current_index_ = -1;
  engine::Ref<HeldWeapon> selected_;
  framework::TimerHandle post_wield_timer_;
  framework::TimerHandle attack_state_timer_;
};

}  // namespace gameplay
