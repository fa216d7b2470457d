#pragma once
// Several units of an item lying in the world, such as a box of shells: it gives its item Count
// times, and when the player can take no more it still counts as taken if that let an empty weapon
// of this ammunition start reloading.

#include "gameplay/items/WorldPickup.h"

#include <cstdint>

namespace gameplay {

class MultiWorldPickup : public WorldPickup {
  LANTERN_OBJECT(MultiWorldPickup, WorldPickup)

  int32_t Count = 1;

  // Refused to a dead player.
  bool OfferItem(framework::PlayerEventHub* recipient) override;
  // Starts a reload when the current weapon is empty and loads this item; whether it started.
  bool ReloadIfEmpty(framework::PlayerEventHub* recipient);
};

}  // namespace gameplay
