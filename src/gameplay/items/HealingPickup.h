#pragma once
// Health lying in the world: taken when the player is alive and hurt, it raises the player's
// health (the hub's Health and MaxHealth, also: FullHealth) by its amount, never above the maximum.
// No inventory is involved.

#include "gameplay/items/WorldPickup.h"

namespace gameplay {

class HealingPickup : public WorldPickup {
  LANTERN_OBJECT(HealingPickup, WorldPickup)

  float HealAmount = 1.0f;

  // Refused at full health and to a dead player (health below 0).
  bool OfferItem(framework::PlayerEventHub* recipient) override;
};

}  // namespace gameplay
