#pragma once
// A timed power lying in the world: taken, it switches the pickup state on for every state
// component under the player's hub for RespawnDelay seconds, the same time after which it comes
// back. The player's components define what the state does in their state lists.

#include "framework/TimerHandle.h"
#include "gameplay/items/WorldPickup.h"

namespace gameplay {

class StatePickup : public WorldPickup {
  LANTERN_OBJECT(StatePickup, WorldPickup)

  static constexpr const char* kPickupState = "PowerUp";

  framework::TimerHandle EffectTimer;

  // Refused while its effect still runs.
  bool OfferItem(framework::PlayerEventHub* recipient) override;
  // Removed once taken and silent; a resting body is left as it lies.
  void Update() override;
};

}  // namespace gameplay
