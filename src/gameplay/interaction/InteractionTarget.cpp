/*
 * Supplies the shared part of usable objects: default tags, the trigger set-up and the ways into
 * TryUse. A use arrives as a direct call, as the named message, or from OnTriggerEnter, and ends
 * in the subclass's override. Player links the object to its user's hub while the component is
 * enabled.
 */
#include "gameplay/interaction/InteractionTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "player/FirstPersonCamera.h"
#include "player/PlayerMotor.h"

#include <algorithm>

namespace gameplay {

LANTERN_REGISTER(InteractionTarget) {
  LANTERN_FIELD(Mode);
  LANTERN_FIELD(AllowedTags);
  LANTERN_FIELD(UseDistance);
  LANTERN_FIELD(Crosshair);
  LANTERN_FIELD(PromptText);
  LANTERN_FIELD(PromptDelay);
  LANTERN_FIELD(Transform);
  LANTERN_FIELD(Motor);
  LANTERN_FIELD(Camera);
  LANTERN_FIELD(Player);
  t.Method<&InteractionTarget::TryUseMessage>("TryUse");
  LANTERN_CALLABLE(EndInteraction);
}

void InteractionTarget::Awake() {
  Transform = transform();
  if (AllowedTags.empty()) AllowedTags.emplace_back(kPlayerTag);
  if (Mode == InteractionMode::Trigger)
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

// Player is empty until a first use, so a fresh object attaches nothing here.
void InteractionTarget::OnEnable() {
  if (Player) Player->AttachListener(this);
}

void InteractionTarget::OnDisable() {
  if (Player) Player->DetachListener(this);
}

bool InteractionTarget::TryUse(framework::PlayerEventHub*) { return false; }

void InteractionTarget::TryUseMessage(engine::Value player) {
  TryUse(dynamic_cast<framework::PlayerEventHub*>(player.AsObject()));
}

void InteractionTarget::OnTriggerEnter(engine::Collider* other) {
  if (Mode != InteractionMode::Trigger || other == nullptr) return;
  engine::GameObject* entering = other->gameObject();
  if (std::none_of(AllowedTags.begin(), AllowedTags.end(),
                   [entering](const std::string& tag) { return entering->CompareTag(tag); }))
    return;
  // The hub must sit on the entering object itself; its parents are not searched.
  auto* hub = entering->GetComponent<framework::PlayerEventHub>();
  if (hub == nullptr) return;
  // Stored before the call, so an override of TryUse already finds its user.
  Player = hub;
  TryUse(hub);
}

}  // namespace gameplay
