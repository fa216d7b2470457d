/*
 * Turns what the player looks at into a started or ended interaction. Update picks
 * LastInteractable from the camera ray, and TryUse, reached through the hub's interact check,
 * hands the player to that target. A running interaction is held in current_interactable_, which
 * the hub reads and writes through the OnGet and OnSet handlers. While it is set the view search
 * rests, and the next TryUse ends it instead of starting another. Bumps go a separate way, as a
 * message sent from OnControllerColliderHit.
 */
#include "gameplay/interaction/InteractionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "framework/TimerScheduler.h"
#include "player/FirstPersonCamera.h"

#include <string>
#include <typeinfo>

namespace gameplay {

LANTERN_REGISTER(InteractionManager) {
  LANTERN_FIELD(Reach);
  LANTERN_FIELD(ThirdPersonReach);
  LANTERN_FIELD(RayLength);
  LANTERN_FIELD(DefaultCrosshair);
  LANTERN_CALLABLE(TryUse);
  LANTERN_CALLABLE(EndCurrentInteraction);
  LANTERN_CALLABLE(EndInteractionHook);
  LANTERN_CALLABLE(SetNextAllowedInteractTime);
  LANTERN_CALLABLE(CanStart_Interact);
  LANTERN_CALLABLE(OnStart_Dead);
  LANTERN_CALLABLE(OnGet_Interactable);
  LANTERN_CALLABLE(OnSet_Interactable);
}

void InteractionManager::Awake() {
  Player = GetComponent<framework::PlayerEventHub>();
  Camera = GetComponentInChildren<player::FirstPersonCamera>(true);
}

void InteractionManager::OnEnable() {
  if (Player) Player->AttachListener(this);
}

void InteractionManager::OnDisable() {
  if (Player) Player->DetachListener(this);
}

engine::Value InteractionManager::OnGet_Interactable() {
  return engine::Value(engine::Ref<InteractionTarget>(current_interactable_.get()));
}

void InteractionManager::OnSet_Interactable(engine::Value value) {
  current_interactable_ = dynamic_cast<InteractionTarget*>(value.AsObject());
}

// Null for a plain hub as well as for a hub with no crosshair set; RefreshTarget takes either as a
// reason not to search.
engine::Texture* InteractionManager::HubCrosshair() const {
  auto* hub = dynamic_cast<framework::FirstPersonEventHub*>(Player.get());
  return hub != nullptr ? dynamic_cast<engine::Texture*>(hub->Crosshair->Get().AsObject()) : nullptr;
}

void InteractionManager::SetHubCrosshair(engine::Texture* texture) {
  if (auto* hub = dynamic_cast<framework::FirstPersonEventHub*>(Player.get()))
    hub->Crosshair->Set(engine::Value(engine::Ref<engine::Texture>(texture)));
}

void InteractionManager::Update() {
  if (!Player || Player->Dead->IsRunning()) return;
  // Learned before RefreshTarget can put a target's crosshair on the hub; reading it afterwards
  // could take that one for the default.
  if (!DefaultCrosshair)
    if (engine::Texture* crosshair = HubCrosshair()) DefaultCrosshair = crosshair;
  RefreshTarget();
}

InteractionTarget* InteractionManager::TargetOf(engine::Collider* collider) {
  const int key = collider->GetInstanceID();
  auto found = target_cache_.find(key);
  // A collider without a target is stored too, as null, so looking at plain scenery again costs
  // one map lookup. A target component added to it later is not noticed.
  if (found == target_cache_.end())
    found = target_cache_.emplace(key, collider->gameObject()->GetComponent<InteractionTarget>()).first;
  return found->second.get();
}

// The return value decides, not `target`: an object that is too far away still fills `target`
// while the result is false. A UseDistance of 1.5 needs a hit nearer than 1.5; a negative one
// accepts a hit anywhere along RayLength.
bool InteractionManager::FindTargetInView(InteractionTarget*& target) {
  target = nullptr;
  if (!Camera) return false;
  engine::Transform* eye = Camera->transform();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye->position(), eye->forward(), hit, RayLength, framework::LayerUtility::LocalHitMask))
    return false;
  target = TargetOf(hit.collider());
  if (target == nullptr) return false;
  if (target->UseDistance == 0)
    return hit.distance() < (Player->FirstPersonView->Get() ? Reach : ThirdPersonReach);
  if (target->UseDistance > 0) return hit.distance() < target->UseDistance;
  return true;
}

void InteractionManager::RefreshTarget() {
  if (HubCrosshair() == nullptr || current_interactable_) return;
  InteractionTarget* found = nullptr;
  if (!FindTargetInView(found)) {
    interactable_in_view_ = false;
    ClearTargetCrosshair(true);
    return;
  }
  if (found == LastInteractable.get()) return;
  // typeid compares exact runtime classes, so during the pause a target of another class, even a
  // derived one, still gets through.
  if (next_allowed_interact_time_ > engine::Time::time() && LastInteractable &&
      typeid(*found) == typeid(*LastInteractable.get()))
    return;
  interactable_in_view_ = true;
  LastInteractable = found;
  if (!found->PromptText.empty() && !TextTimer.Active()) {
    // The callback runs after the delay, so it holds references of its own and checks both again
    // before sending.
    engine::Ref<InteractionTarget> shown(found);
    engine::Ref<framework::PlayerEventHub> player = Player;
    framework::TimerScheduler::Schedule(found->PromptDelay, framework::TimerCallback::Lambda([shown, player] {
      auto* hub = dynamic_cast<framework::FirstPersonEventHub*>(player.get());
      if (hub != nullptr && shown) hub->HudText->Send(engine::Value(shown->PromptText));
    }), &TextTimer);
  }
  if (found->Crosshair) SetHubCrosshair(found->Crosshair.get());
}

// `restore` is false after a successful use, which leaves the hub's crosshair as the use set it.
// The pending prompt is cancelled in both cases.
void InteractionManager::ClearTargetCrosshair(bool restore) {
  if (!DefaultCrosshair || HubCrosshair() == DefaultCrosshair.get()) return;
  framework::TimerScheduler::Cancel(&TextTimer);
  if (restore) SetHubCrosshair(DefaultCrosshair.get());
  LastInteractable = nullptr;
}

bool InteractionManager::TryUse() {
  // A press during a running interaction ends it and reports false, so the same press cannot start
  // a new one.
  if (EndCurrentInteraction()) return false;
  if (!Player || Player->SetWeapon->IsRunning() || !LastInteractable ||
      LastInteractable->Mode != InteractionMode::Use)
    return false;
  if (!LastInteractable->TryUse(Player.get())) return false;
  ClearTargetCrosshair(false);
  return true;
}

bool InteractionManager::EndCurrentInteraction() {
  InteractionTarget* running = current_interactable_.get();
  if (running == nullptr) return false;
  LastInteractable = nullptr;
  ClearTargetCrosshair(true);
  // current_interactable_ is still set while EndInteraction runs. It is emptied afterwards:
  // through the hub's value, which this manager serves in OnSet_Interactable, or directly when
  // there is no player.
  running->EndInteraction();
  if (Player)
    Player->Interactable->Set(engine::Value(engine::Ref<InteractionTarget>()));
  else
    current_interactable_ = nullptr;
  return true;
}

void InteractionManager::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::Rigidbody* body = hit.rigidbody();
  // A Collision target needs a non-kinematic rigidbody to be used by a bump.
  if (body == nullptr || body->isKinematic() || hit.collider() == nullptr) return;
  InteractionTarget* target = TargetOf(hit.collider());
  if (target == nullptr || target->Mode != InteractionMode::Collision) return;
  hit.gameObject()->SendMessage("TryUse", engine::Value(Player), engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace gameplay
