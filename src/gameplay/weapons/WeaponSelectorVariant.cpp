/*
 * Refuses the hub's automatic-reload attempt on the setting and the held weapon first, and only
 * then tries to begin the hub's Reload.
 */
#include "gameplay/weapons/WeaponSelectorVariant.h"

namespace gameplay {

bool WeaponSelectorVariant::OnAttempt_AutoReload() {
  const HeldWeapon* weapon = SelectedWeapon();
  if (!AutomaticReload || weapon == nullptr || weapon->WeaponType == HeldWeapon::kUninterruptingType) return false;
  return Hub()->Reload->TryBegin();
}

LANTERN_REGISTER(WeaponSelectorVariant) { LANTERN_CALLABLE(OnAttempt_AutoReload); }

}  // namespace gameplay
