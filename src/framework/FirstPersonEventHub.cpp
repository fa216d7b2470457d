#include "framework/FirstPersonEventHub.h"

namespace framework {

LANTERN_REGISTER(FirstPersonEventHub) {
  t.Field("HudDamageFlash", &FirstPersonEventHub::HudDamageFlash);
  t.Field("HudText", &FirstPersonEventHub::HudText);
  t.Field("Crosshair", &FirstPersonEventHub::Crosshair);
  t.Field("CurrentAmmoItem", &FirstPersonEventHub::CurrentAmmoItem);
  t.Field("LookInput", &FirstPersonEventHub::LookInput);
  t.Field("LookInputRaw", &FirstPersonEventHub::LookInputRaw);
  t.Field("InputGetButton", &FirstPersonEventHub::InputGetButton);
  t.Field("InputGetButtonUp", &FirstPersonEventHub::InputGetButtonUp);
  t.Field("InputGetButtonDown", &FirstPersonEventHub::InputGetButtonDown);
  t.Field("AllowGameplayInput", &FirstPersonEventHub::AllowGameplayInput);
  t.Field("Pause", &FirstPersonEventHub::Pause);
  t.Field("LookDirection", &FirstPersonEventHub::LookDirection);
  t.Field("ExtraAction", &FirstPersonEventHub::ExtraAction);
  t.Field("GroundStomp", &FirstPersonEventHub::GroundStomp);
  t.Field("BombShake", &FirstPersonEventHub::BombShake);
  t.Field("QuakeForce", &FirstPersonEventHub::QuakeForce);
  t.Field("Quake", &FirstPersonEventHub::Quake);
  t.Field("CurrentWeaponClipType", &FirstPersonEventHub::CurrentWeaponClipType);
  t.Field("AddUnits", &FirstPersonEventHub::AddUnits);
  t.Field("MousePosition", &FirstPersonEventHub::MousePosition);
}

}  // namespace framework
