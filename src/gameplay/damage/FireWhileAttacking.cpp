/*
 * Finds the player's event hub on awake, listens to it while enabled, and turns a running Attack
 * into a Fire attempt every frame.
 */
#include "gameplay/damage/FireWhileAttacking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gameplay {

LANTERN_REGISTER(FireWhileAttacking) {}

void FireWhileAttacking::Awake() {
  hub_ = transform()->root()->gameObject()->GetComponentInChildren<framework::PlayerEventHub>();
}

void FireWhileAttacking::OnEnable() {
  if (hub_) hub_->AttachListener(this);
}

void FireWhileAttacking::OnDisable() {
  if (hub_) hub_->DetachListener(this);
}

void FireWhileAttacking::Update() {
  // Without a hub nothing happens; the search is not repeated.
  if (!hub_ || !hub_->Attack || !hub_->Fire) return;
  if (hub_->Attack->IsRunning()) hub_->Fire->Try();
}

}  // namespace gameplay
