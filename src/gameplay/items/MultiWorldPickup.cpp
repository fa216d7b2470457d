/*
 * Repeats the base pickup's offer up to Count times and, when one is refused, lets a reload by the
 * recipient decide whether the pickup still counts as taken.
 */
#include "gameplay/items/MultiWorldPickup.h"

#include "framework/FirstPersonEventHub.h"

namespace gameplay {

LANTERN_REGISTER(MultiWorldPickup) { LANTERN_FIELD(Count); }

bool MultiWorldPickup::OfferItem(framework::PlayerEventHub* recipient) {
  if (recipient->Dead->IsRunning()) return false;
  for (int32_t i = 0; i < Count; ++i) {
    if (WorldPickup::OfferItem(recipient)) continue;
    // Full: a reload makes room for one more.
    if (!ReloadIfEmpty(recipient)) return false;
    // The answer is ignored because the reload has already begun; units after this one are not
    // offered.
    WorldPickup::OfferItem(recipient);
    return true;
  }
  ReloadIfEmpty(recipient);
  return true;
}

bool MultiWorldPickup::ReloadIfEmpty(framework::PlayerEventHub* recipient) {
  if (recipient->CurrentWeaponAmmoCount->Get() > 0) return false;
  auto* firstPerson = dynamic_cast<framework::FirstPersonEventHub*>(recipient);
  const std::string ammunition = firstPerson != nullptr ? firstPerson->CurrentWeaponClipType->Get() : std::string();
  if (ammunition != ItemName) return false;
  return recipient->Reload->TryBegin();
}

}  // namespace gameplay
