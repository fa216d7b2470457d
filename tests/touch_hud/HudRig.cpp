/*
 * Registers PlayerProbe's fields and handlers by name with the engine's reflection, for the hub
 * that the probe attaches itself to in OnEnable.
 */
#include "touch_hud/HudRig.h"

namespace hud_rig {

// A new handler needs an entry here too. Some members, such as weaponName and move, are not
// registered as fields.
LANTERN_REGISTER(PlayerProbe) {
  LANTERN_FIELD(health);
  LANTERN_FIELD(weaponIndex);
  LANTERN_FIELD(loaded);
  LANTERN_FIELD(spare);
  LANTERN_FIELD(kind);
  LANTERN_FIELD(capacity);
  LANTERN_FIELD(wielded);
  LANTERN_CALLABLE(OnGet_Health);
  LANTERN_CALLABLE(OnGet_CurrentWeaponIndex);
  LANTERN_CALLABLE(OnGet_CurrentWeaponName);
  LANTERN_CALLABLE(OnAttempt_SetNextWeapon);
  LANTERN_CALLABLE(OnAttempt_SetPrevWeapon);
  LANTERN_CALLABLE(OnGet_CurrentWeaponAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponClipCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponType);
  LANTERN_CALLABLE(OnGet_CurrentWeaponMaxAmmoCount);
  LANTERN_CALLABLE(OnGet_CurrentWeaponWielded);
  LANTERN_CALLABLE(OnGet_HoldToInteract);
  LANTERN_CALLABLE(OnGet_Interactable);
  LANTERN_CALLABLE(OnGet_CurrentAmmoItem);
  LANTERN_CALLABLE(OnGet_MoveInput);
}

}  // namespace hud_rig
