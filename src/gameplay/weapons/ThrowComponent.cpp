/*
 * Drives a throw from the hub's attack events and a set of timers counted from the emitter's
 * launch delay. The start of an attack schedules the hiding and return of the third-person model
 * and the forced end of the attack; that end comes back as OnStop_Attack, which refills the hand.
 * The first-person class hooks into the same two moments to place the emit point and, after the
 * refill, to choose between recovering the model and switching weapons. Components are looked up
 * on demand and cached, so the handlers do not depend on Start having run.
 */
#include "gameplay/weapons/ThrowComponent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/TimerScheduler.h"

#include <algorithm>
#include <string>

namespace gameplay {

using framework::TimerCallback;
using framework::TimerScheduler;

LANTERN_REGISTER(ThrowComponent) {
  LANTERN_FIELD(ThrowDuration);
  LANTERN_CALLABLE(HasUnits);
  LANTERN_CALLABLE(TryRefill);
  LANTERN_CALLABLE(ValidateSetup);
  LANTERN_CALLABLE(CanStart_Attack);
  LANTERN_CALLABLE(OnStart_Attack);
  LANTERN_CALLABLE(CanStart_Zoom);
  LANTERN_CALLABLE(OnStop_Attack);
  LANTERN_CALLABLE(OnStop_SetWeapon);
  LANTERN_CALLABLE(StopAttack);
}

LANTERN_REGISTER(FirstPersonThrowComponent) {
  LANTERN_FIELD(ThrowSpawnOffset);
  LANTERN_CALLABLE(ResetModelPose);
  LANTERN_CALLABLE(RecoverAfterThrow);
  LANTERN_CALLABLE(SwitchWeapon);
  LANTERN_CALLABLE(ResetPoseAndSwitch);
}

// ---- Looked up on first use ----

HeldWeapon* ThrowComponent::Weapon() {
  // As in the getters below, only a successful lookup is kept: a component that is not there yet
  // is searched for again on the next call.
  if (!weapon_) weapon_ = GetComponent<HeldWeapon>();
  return weapon_.get();
}

WeaponEmitter* ThrowComponent::Emitter() {
  if (!emitter_) emitter_ = GetComponent<WeaponEmitter>();
  return emitter_.get();
}

ItemIdentity* ThrowComponent::Identity() {
  if (!identity_) identity_ = GetComponent<ItemIdentity>();
  return identity_.get();
}

framework::PlayerEventHub* ThrowComponent::Hub() {
  if (!hub_) hub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
  return hub_.get();
}

ItemInventory* ThrowComponent::Inventory() {
  if (!inventory_) inventory_ = transform()->root()->gameObject()->GetComponentInChildren<ItemInventory>();
  return inventory_.get();
}

UnitHolderDefinition* ThrowComponent::WeaponItem() {
  ItemIdentity* identity = Identity();
  return identity != nullptr ? dynamic_cast<UnitHolderDefinition*>(identity->GetDefinition()) : nullptr;
}

UnitHolderRecord* ThrowComponent::UnitHolder() {
  if (!unit_holder_) {
    ItemInventory* inventory = Inventory();
    UnitHolderDefinition* definition = WeaponItem();
    if (inventory == nullptr || definition == nullptr) return nullptr;
    const std::vector<UnitHolderRecordPtr>& holders = inventory->GetUnitHolderRecords();
    // Searching from the back makes the last matching holder win. Kinds match by identity, as the
    // same definition object, not by name. The result is kept until a weapon switch ends and
    // ForgetUnitHolder drops it; a failed search is repeated on the next call.
    const auto found = std::find_if(holders.rbegin(), holders.rend(), [definition](const UnitHolderRecordPtr& r) {
      return r && r->UnitKind.get() == definition->UnitKind.get();
    });
    if (found != holders.rend()) unit_holder_ = *found;
  }
  return unit_holder_.get();
}

// ---- Life ----

void ThrowComponent::OnEnable() {
  if (framework::PlayerEventHub* hub = Hub()) hub->AttachListener(this);
  ApplyThrowDuration();
  ItemIdentity* identity = Identity();
  ItemInventory* inventory = Inventory();
  // The hub is attached and the throw duration applied before this exit, so a weapon without an
  // item or inventory still gets both. Past it, the item is capped at one unit and caps are turned
  // on for the whole inventory; OnDisable leaves these two settings as they are.
  if (identity == nullptr || identity->GetDefinition() == nullptr || inventory == nullptr) return;
  inventory->SetCap(identity->GetDefinition(), kUnitsInHand, true);
  inventory->KindCapsEnabled = true;
}

void ThrowComponent::OnDisable() {
  // Uses the cached hub_ rather than Hub(), so disabling starts no new search through the
  // hierarchy.
  RestoreMinRunTime();
  if (hub_) hub_->DetachListener(this);
}

void ThrowComponent::Start() { ValidateSetup(); }

// The first application keeps the minimum it found, so the start's repeat (for a hub that woke
// after this component's enable) does not take ThrowDuration itself for it.
void ThrowComponent::ApplyThrowDuration() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr || !hub->Attack) return;
  // If the attack's minimum was 0.2 and ThrowDuration is 1, the first call saves 0.2 and writes 1;
  // a second call writes 1 again and leaves the saved 0.2 alone. RestoreMinRunTime clears the
  // flag, so the next enable saves afresh.
  if (!duration_applied_) {
    saved_min_run_time_ = hub->Attack->MinRunTime();
    duration_applied_ = true;
  }
  hub->Attack->SetMinRunTime(ThrowDuration);
}

void ThrowComponent::RestoreMinRunTime() {
  if (!duration_applied_) return;
  duration_applied_ = false;
  if (hub_ && hub_->Attack) hub_->Attack->SetMinRunTime(saved_min_run_time_);
}

// Problems are only logged and nothing is disabled. A missing weapon or item ends the checks
// because the later ones read from them, while a wrong type and a wrong capacity can both be
// reported in one run.
void ThrowComponent::ValidateSetup() {
  ApplyThrowDuration();
  HeldWeapon* weapon = Weapon();
  if (weapon == nullptr) {
    engine::Debug::LogError(ToString() + kNoWeaponError, this);
    return;
  }
  UnitHolderDefinition* definition = WeaponItem();
  if (definition == nullptr) {
    engine::Debug::LogError(ToString() + kNoHolderItemError, this);
    return;
  }
  if (weapon->WeaponType != kThrownWeaponType)
    engine::Debug::LogError(ToString() + kWrongTypeLead + weapon->gameObject()->name() + kWrongTypeTail, this);
  if (definition->Capacity != kUnitsInHand)
    engine::Debug::LogError(ToString() + kWrongCapacityLead + definition->name() + kWrongCapacityTail, this);
}

// ---- Throwing ----

bool ThrowComponent::FirstPersonView() {
  framework::PlayerEventHub* hub = Hub();
  // Without a hub the view counts as first person.
  return hub == nullptr || hub->FirstPersonView->Get();
}

float ThrowComponent::ReleaseDelay() {
  WeaponEmitter* emitter = Emitter();
  return emitter != nullptr ? emitter->ProjectileLaunchDelay : 0.0f;
}

bool ThrowComponent::HasUnits() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return false;
  return hub->CurrentWeaponAmmoCount->Get() > 0 || hub->CurrentWeaponClipCount->Get() > 0;
}

void ThrowComponent::TryRefill() {
  ItemInventory* inventory = Inventory();
  if (UnitHolderRecord* holder = UnitHolder(); holder != nullptr && inventory != nullptr)
    inventory->TryRefillRecord(holder);
}

void ThrowComponent::OnAttackStart() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr) return;
  // With a launch delay of 0.3 seconds the third-person model hides at 0.3, the attack is ended at
  // 0.8 and the model may return at 1.3. The return has to come after the end, because the refill
  // that puts a new unit in the hand runs when the attack stops.
  const float release = ReleaseDelay();
  // The view is read once, at the start of the attack; a change of view during the throw does not
  // call off these timers.
  if (!hub->FirstPersonView->Get()) {
    TimerScheduler::Schedule(release, TimerCallback::Bind<&ThrowComponent::HideThirdPersonModel>(this, "HideThirdPersonModel"));
    TimerScheduler::Schedule(release + kModelReturnDelay,
                             TimerCallback::Bind<&ThrowComponent::ShowThirdPersonModelWithUnits>(
                                 this, "ShowThirdPersonModelWithUnits"));
  }
  // CanStart_Attack also accepts spare units alone, so the hand can be empty at this point and is
  // loaded before the release.
  if (hub->CurrentWeaponAmmoCount->Get() <= 0) TryRefill();
  TimerScheduler::Schedule(release + kAttackEndDelay, TimerCallback::Bind<&ThrowComponent::StopAttack>(this, "StopAttack"));
}

void ThrowComponent::StopAttack() {
  if (framework::PlayerEventHub* hub = Hub()) hub->Attack->End();
}

engine::Renderer* ThrowComponent::ThirdPersonRenderer() {
  HeldWeapon* weapon = Weapon();
  if (weapon == nullptr || !weapon->ThirdPersonObject) return nullptr;
  return weapon->ThirdPersonObject->GetComponent<engine::Renderer>();
}

void ThrowComponent::HideThirdPersonModel() {
  if (engine::Renderer* renderer = ThirdPersonRenderer()) renderer->SetEnabled(false);
}

void ThrowComponent::ShowThirdPersonModelWithUnits() {
  // After the last unit the model stays hidden, since there is nothing to show in the hand.
  if (!HasUnits()) return;
  if (engine::Renderer* renderer = ThirdPersonRenderer()) renderer->SetEnabled(true);
}

// ---- First person ----

FirstPersonWeapon* FirstPersonThrowComponent::FirstPerson() {
  if (!first_person_) first_person_ = GetComponent<FirstPersonWeapon>();
  return first_person_.get();
}

FirstPersonWeaponEmitter* FirstPersonThrowComponent::FirstPersonEmitter() {
  if (!first_person_emitter_) first_person_emitter_ = GetComponent<FirstPersonWeaponEmitter>();
  return first_person_emitter_.get();
}

engine::Animation* FirstPersonThrowComponent::ModelAnimation() {
  if (!model_animation_) {
    if (FirstPersonWeapon* weapon = FirstPerson()) model_animation_ = weapon->ModelAnimation();
  }
  return model_animation_.get();
}

engine::Transform* FirstPersonThrowComponent::ThrowSpawnPoint() {
  if (!throw_spawn_point_) {
    engine::Camera* camera = engine::Camera::main();
    // Nothing is cached without a main camera, so a later throw tries again. Once made, the point
    // is a child of the camera and follows its movement and aim.
    if (camera == nullptr) return nullptr;
    engine::GameObject* point = engine::GameObject::Create(kThrowSpawnPointName);
    point->transform()->SetParent(camera->transform(), false);
    throw_spawn_point_ = point->transform();
  }
  return throw_spawn_point_.get();
}

void FirstPersonThrowComponent::Start() {
  ThrowComponent::Start();
  // Taken before OnAttackStart turns the setting off, so that RefillHand can put back the weapon's
  // own value after each throw.
  if (FirstPersonWeapon* weapon = FirstPerson()) saved_look_down_ = weapon->LookDownEnabled;
}

void FirstPersonThrowComponent::OnDisable() {
  // A switch still being asked for would take the player away from whatever was wielded since.
  switch_timer_.Cancel();
  ThrowComponent::OnDisable();
}

void FirstPersonThrowComponent::OnAttackStart() {
  ThrowComponent::OnAttackStart();
  if (WeaponEmitter* emitter = Emitter()) {
    // The emit point is chosen anew at every attack because the view may have changed since the
    // last one. If the camera or the third-person object is absent, the emitter keeps the point it
    // had.
    if (FirstPersonView()) {
      if (engine::Transform* point = ThrowSpawnPoint()) {
        point->SetLocalPosition(ThrowSpawnOffset);
        point->SetLocalRotation(engine::Quaternion::identity());
        emitter->EmitPoint = point->gameObject();
      }
    } else if (HeldWeapon* weapon = Weapon(); weapon != nullptr && weapon->ThirdPersonObject) {
      emitter->EmitPoint = weapon->ThirdPersonObject;
    }
  }
  if (FirstPersonWeapon* weapon = FirstPerson()) weapon->LookDownEnabled = false;
  TimerScheduler::Schedule(ReleaseDelay(),
                           TimerCallback::Bind<&FirstPersonThrowComponent::ResetModelPose>(this, "ResetModelPose"),
                           &release_timer_);
}

void FirstPersonThrowComponent::AfterThrow() {
  // The base call reaches the RefillHand override below, so the hand is loaded and looking down is
  // restored before the recovery looks at the remaining units.
  ThrowComponent::AfterThrow();
  RecoverAfterThrow();
}

void FirstPersonThrowComponent::RefillHand() {
  ThrowComponent::RefillHand();
  if (FirstPersonWeapon* weapon = FirstPerson()) weapon->LookDownEnabled = saved_look_down_;
}

void FirstPersonThrowComponent::ResetModelPose() {
  if (!FirstPersonView()) return;
  FirstPersonWeaponEmitter* emitter = FirstPersonEmitter();
  engine::Animation* animation = ModelAnimation();
  if (emitter == nullptr || animation == nullptr || !emitter->FireAnimation) return;
  // Rewinding only sets the time of the fire animation. Sample then applies a pose to the model at
  // once; without it, Play and Stop would follow each other with no frame evaluated between them.
  if (engine::AnimationState* state = animation->GetState(emitter->FireAnimation->name())) state->SetTime(0);
  if (animation->clip() != nullptr) animation->Play();
  animation->Sample();
  animation->Stop();
}

void FirstPersonThrowComponent::SetRecoverState(bool on) {
  if (HeldWeapon* weapon = Weapon()) {
    weapon->SetNamedState(kThrowRecoverState, on);
    weapon->RefreshSettings();
  }
}

void FirstPersonThrowComponent::RecoverAfterThrow() {
  // Tested before the view, so running out leads to a weapon switch in either view. With units
  // left, first person holds ThrowRecover for a second, while third person skips that state and
  // finishes after half a second.
  if (!HasUnits()) {
    SetRecoverState(true);
    TimerScheduler::Schedule(kRecoverDelay,
                             TimerCallback::Bind<&FirstPersonThrowComponent::SwitchWeapon>(this, "SwitchWeapon"),
                             &switch_timer_);
    return;
  }
  if (!FirstPersonView()) {
    TimerScheduler::Schedule(kThirdPersonRecoverDelay,
                             TimerCallback::Bind<&FirstPersonThrowComponent::FinishRecovery>(this, "FinishRecovery"),
                             &third_person_recover_timer_);
    return;
  }
  SetRecoverState(true);
  TimerScheduler::Schedule(kRecoverDelay,
                           TimerCallback::Bind<&FirstPersonThrowComponent::FinishRecovery>(this, "FinishRecovery"),
                           &recover_timer_);
}

void FirstPersonThrowComponent::FinishRecovery() {
  // The pose is reset before rendering is turned on, so the model does not reappear in the pose
  // the throw left. In third person the reset returns at once and the other two steps still run.
  ResetModelPose();
  if (HeldWeapon* weapon = Weapon()) weapon->SetRendering(true);
  SetRecoverState(false);
}

void FirstPersonThrowComponent::SwitchWeapon() {
  framework::PlayerEventHub* hub = Hub();
  // A refused switch is asked for again every half second: 1.0, 1.5 and 2.0 seconds after the
  // attack ended, and so on. The loop stops when a switch is accepted, when there is no hub, or
  // when OnDisable cancels the timer.
  if (hub == nullptr || hub->SetNextWeapon->Try()) return;
  TimerScheduler::Schedule(kSwitchRetryDelay,
                           TimerCallback::Bind<&FirstPersonThrowComponent::SwitchWeapon>(this, "SwitchWeapon"),
                           &switch_timer_);
}

void FirstPersonThrowComponent::ResetPoseAndSwitch() {
  ResetModelPose();
  // Begin is called directly here, without the Try and the retries of SwitchWeapon.
  if (framework::PlayerEventHub* hub = Hub()) hub->SetWeapon->Begin();
}

}  // namespace gameplay
