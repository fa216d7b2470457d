/*
 * Offers health to a player's hub and returns whether it was used; the sum is capped, so 9.5 of 10
 * plus 1 gives 10.
 */
#include "gameplay/items/HealingPickup.h"

#include <algorithm>

namespace gameplay {

LANTERN_REGISTER(HealingPickup) { LANTERN_FIELD(HealAmount); }

bool HealingPickup::OfferItem(framework::PlayerEventHub* recipient) {
  const float health = recipient->Health->Get();
  const float full = recipient->MaxHealth->Get();
  if (health < 0 || !(health < full)) return false;
  recipient->Health->Set(std::min(full, health + HealAmount));
  return true;
}

}  // namespace gameplay
