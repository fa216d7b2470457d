/*
 * Registers the first-person hub's event members with reflection and defines its constructor and
 * destructor.
 */
#include "framework/FirstPersonEventHub.h"

namespace framework {

FirstPersonEventHub::FirstPersonEventHub() = default;
FirstPersonEventHub::~FirstPersonEventHub() = default;

// CreateEvents walks the registered fields, so a member without a line here gets no event. The
// field's name ends its handler keys, as Pause does in OnGet_Pause.
LANTERN_REGISTER(FirstPersonEventHub) {
  LANTERN_FIELD(HudDamageFlash);
  LANTERN_FIELD(HudText);
  LANTERN_FIELD(Crosshair);
  LANTERN_FIELD(CurrentAmmoItem);
  LANTERN_FIELD(LookInput);
  LANTERN_FIELD(LookInputRaw);
  LANTERN_FIELD(InputGetButton);
  LANTERN_FIELD(InputGetButtonUp);
  LANTERN_FIELD(InputGetButtonDown);
  LANTERN_FIELD(AllowGameplayInput);
  LANTERN_FIELD(Pause);
  LANTERN_FIELD(LookDirection);
  LANTERN_FIELD(ExtraAction);
  LANTERN_FIELD(GroundStomp);
  LANTERN_FIELD(BombShake);
  LANTERN_FIELD(QuakeForce);
  LANTERN_FIELD(Quake);
  LANTERN_FIELD(CurrentWeaponClipType);
  LANTERN_FIELD(AddUnits);
  LANTERN_FIELD(MousePosition);
}

}  // namespace framework
