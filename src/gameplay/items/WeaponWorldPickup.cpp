/*
 * Gives the item through the base class, then asks for its weapon and, on a first-person hub only,
 * for its ammunition.
 */
#include "gameplay/items/WeaponWorldPickup.h"

#include "framework/FirstPersonEventHub.h"

#include <vector>

namespace gameplay {

LANTERN_REGISTER(WeaponWorldPickup) { LANTERN_FIELD(AmmoCount); }

bool WeaponWorldPickup::OfferItem(framework::PlayerEventHub* recipient) {
  // The death check must come first, because the base call already hands the item over.
  if (recipient->Dead->IsRunning() || !WorldPickup::OfferItem(recipient)) return false;
  recipient->SetWeaponByItem->Try(engine::Value(ItemName));
  if (AmmoCount > 0)
    if (auto* firstPerson = dynamic_cast<framework::FirstPersonEventHub*>(recipient))
      firstPerson->AddUnits->Try(engine::Value(std::vector<engine::Value>{engine::Value(ItemName), engine::Value(AmmoCount)}));
  return true;
}

}  // namespace gameplay
