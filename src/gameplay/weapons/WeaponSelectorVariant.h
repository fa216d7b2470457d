#pragma once
// The weapon selector that also reloads by itself: it answers the hub's automatic-reload attempt
// (AutoReload, also: AutomaticReload), which the selector asks after switching to an empty weapon.

#include "gameplay/weapons/WeaponSelector.h"

namespace gameplay {

class WeaponSelectorVariant : public WeaponSelector {
  LANTERN_OBJECT(WeaponSelectorVariant, WeaponSelector)

  // False when automatic reloading is off, without a weapon, or for a weapon that is never
  // reloaded (type 2); else whether the reload started.
  bool OnAttempt_AutoReload();
};

}  // namespace gameplay
