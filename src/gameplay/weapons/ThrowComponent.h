#pragma once
// A thrown weapon (a grenade): a held weapon whose emitter releases a thrown object and whose
// ammunition is a holder of one unit in the player's item inventory, the object in the hand. The
// component sits beside the weapon and its emitter. It checks the set-up, lets the attack start only
// while there is something to throw, keeps the attack going at least ThrowDuration while the weapon
// is enabled, hides the third-person model from the release until a new unit is in the hand, ends
// the attack half a second after the release and refills the hand from the inventory. The
// first-person component adds the first-person handling: the object leaves from a point in front of
// the camera, the model snaps back to its first pose and is brought back through the ThrowRecover
// state, and when the last unit is gone the player switches to the next weapon.
//
// The hub's words for what other parts of the game call otherwise: CurrentWeaponAmmoCount
// (CurrentWeaponLoadedUnits), CurrentWeaponClipCount (CurrentWeaponSpareUnits), SetNextWeapon
// (SelectNextWeapon), SetWeapon (WeaponSwitch).

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/items/ItemInventory.h"
#include "gameplay/items/ItemRecord.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "gameplay/weapons/FirstPersonWeaponEmitter.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponEmitter.h"

#include <cstdint>

namespace gameplay {

class ThrowComponent : public engine::Behaviour {
  LANTERN_OBJECT(ThrowComponent, engine::Behaviour)

  static constexpr int32_t kThrownWeaponType = 3;
  static constexpr int32_t kUnitsInHand = 1;
  // From the release to the forced end of the attack, and to the third-person model's return.
  static constexpr float kAttackEndDelay = 0.5f;
  static constexpr float kModelReturnDelay = 1.0f;
  // Set-up errors: the component's text, then these.
  static constexpr const char* kNoWeaponError = ": a thrown weapon needs a HeldWeapon on its object";
  static constexpr const char* kNoHolderItemError =
      ": the weapon stands for no item that holds units (an ItemIdentity with a unit holder kind); "
      "it has nothing to throw";
  static constexpr const char* kWrongTypeLead = ": the weapon '";
  static constexpr const char* kWrongTypeTail = "' should be of the thrown type (3)";
  static constexpr const char* kWrongCapacityLead = ": the item '";
  static constexpr const char* kWrongCapacityTail = "' should hold exactly one unit, the object in the hand";

  // The least run time of the attack while this weapon is enabled.
  float ThrowDuration = 1;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Something loaded or spare to throw.
  bool HasUnits();
  // Loads the hand from the inventory's stock.
  void TryRefill();
  void ValidateSetup();

  // Hub handlers: no zoom with a thrown weapon; after the attack the hand is refilled; a switch
  // forgets the holder record.
  bool CanStart_Attack() { return HasUnits(); }
  void OnStart_Attack() { OnAttackStart(); }
  bool CanStart_Zoom() { return false; }
  void OnStop_Attack() { AfterThrow(); }
  void OnStop_SetWeapon() { ForgetUnitHolder(); }

  virtual void OnAttackStart();
  // What follows the end of the attack: the refill here.
  virtual void AfterThrow() { RefillHand(); }
  // The refill handler.
  virtual void RefillHand() { TryRefill(); }
  void ForgetUnitHolder() { unit_holder_.reset(); }
  // Stops the attack at once, without a pause after it.
  void StopAttack();

  // The holder in the inventory whose unit kind is the weapon item's (the last one listed); null
  // without one.
  UnitHolderRecord* UnitHolder();
  // The item identity's kind when it holds units.
  UnitHolderDefinition* WeaponItem();
  framework::PlayerEventHub* Hub();
  ItemInventory* Inventory();
  HeldWeapon* Weapon();
  WeaponEmitter* Emitter();
  ItemIdentity* Identity();
  float SavedMinRunTime() const { return saved_min_run_time_; }

 protected:
  bool FirstPersonView();
  // The moment the object leaves the hand: the emitter's launch delay.
  float ReleaseDelay();

 private:
  void ApplyThrowDuration();
  void RestoreMinRunTime();
  void HideThirdPersonModel();
  void ShowThirdPersonModelWithUnits();
  engine::Renderer* ThirdPersonRenderer();

  float saved_min_run_time_ = 0;
  bool duration_applied_ = false;
  engine::Ref<HeldWeapon> weapon_;
  engine::Ref<WeaponEmitter> emitter_;
  UnitHolderRecordPtr unit_holder_;
  engine::Ref<ItemIdentity> identity_;
  engine::Ref<framework::PlayerEventHub> hub_;
  engine::Ref<ItemInventory> inventory_;
};

class FirstPersonThrowComponent : public ThrowComponent {
  LANTERN_OBJECT(FirstPersonThrowComponent, ThrowComponent)

  static constexpr const char* kThrowRecoverState = "ThrowRecover";
  static constexpr const char* kThrowSpawnPointName = "Throw Spawn Point";
  static constexpr float kRecoverDelay = 1.0f;
  static constexpr float kThirdPersonRecoverDelay = 0.5f;
  static constexpr float kSwitchRetryDelay = 0.5f;

  // Where the thrown object leaves, under the main camera.
  engine::Vector3 ThrowSpawnOffset{0.35f, 0, 0};

  void Start() override;
  void OnDisable() override;
  void OnAttackStart() override;
  // Refill, then the recovery.
  void AfterThrow() override;
  void RefillHand() override;

  // Snaps the model back to the first frame of its animation (first-person view only).
  void ResetModelPose();
  void RecoverAfterThrow();
  // Asks for the next weapon until a switch is accepted.
  void SwitchWeapon();
  // Resets the pose and starts the weapon switch at once, with the switch's present argument.
  void ResetPoseAndSwitch();

  // Created on first use; null without a main camera.
  engine::Transform* ThrowSpawnPoint();
  const framework::TimerHandle& ReleaseTimer() const { return release_timer_; }
  const framework::TimerHandle& SwitchTimer() const { return switch_timer_; }
  const framework::TimerHandle& RecoverTimer() const { return recover_timer_; }
  const framework::TimerHandle& ThirdPersonRecoverTimer() const { return third_person_recover_timer_; }

 private:
  FirstPersonWeapon* FirstPerson();
  FirstPersonWeaponEmitter* FirstPersonEmitter();
  engine::Animation* ModelAnimation();
  void SetRecoverState(bool on);
  // The model back in view, out of ThrowRecover; serves the third-person view too, so the model is
  // ready when the view comes back.
  void FinishRecovery();

  bool saved_look_down_ = false;
  framework::TimerHandle release_timer_;
  framework::TimerHandle switch_timer_;
  framework::TimerHandle recover_timer_;
  framework::TimerHandle third_person_recover_timer_;
  engine::Ref<FirstPersonWeapon> first_person_;
  engine::Ref<FirstPersonWeaponEmitter> first_person_emitter_;
  engine::Ref<engine::Transform> throw_spawn_point_;
  engine::Ref<engine::Animation> model_animation_;
};

}  // namespace gameplay
