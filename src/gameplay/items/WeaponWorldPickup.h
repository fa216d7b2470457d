#pragma once
// A weapon lying in the world: taken like any world pickup, it then asks to wield the weapon of
// its item's name (SetWeaponByItem, also: SelectWeaponNamed) and loads it with its ammunition
// (the first-person hub's AddUnits, also: GiveUnits).

#include "gameplay/items/WorldPickup.h"

#include <cstdint>

namespace gameplay {

class WeaponWorldPickup : public WorldPickup {
  LANTERN_OBJECT(WeaponWorldPickup, WorldPickup)

  int32_t AmmoCount = 0;  // rounds loaded into the weapon; 0 loads none

  // Refused to a dead player; whether the weapon is wielded and loaded does not matter.
  bool OfferItem(framework::PlayerEventHub* recipient) override;
};

}  // namespace gameplay
