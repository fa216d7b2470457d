#pragma once
// The first-person player's hub: the player's vocabulary plus the events of the first-person
// input, camera and head-up displays. The game's scripts find it with FindObjectOfType.

#include "framework/PlayerEventHub.h"

namespace framework {

class FirstPersonEventHub : public PlayerEventHub {
  LANTERN_OBJECT(FirstPersonEventHub, PlayerEventHub)

  // Out of line, so that only this hub's source file makes the code of its many event kinds.
  FirstPersonEventHub();
  ~FirstPersonEventHub() override;

  HubEvent<TypedMessageEvent<engine::Value>> HudDamageFlash;  // a damage record, null at a reset; also: DamageTaken
  HubEvent<TypedMessageEvent<engine::Value>> HudText;         // also: HudNotice
  HubEvent<PropertyEvent<engine::Value>> Crosshair;
  HubEvent<PropertyEvent<engine::Value>> CurrentAmmoItem;  // also: AmmoIcon
  HubEvent<PropertyEvent<engine::Vector2>> LookInput;      // smoothed per-frame look delta
  HubEvent<PropertyEvent<engine::Vector2>> LookInputRaw;
  HubEvent<ResultMessageEvent<std::string, bool>> InputGetButton;      // also: QueryButtonHeld
  HubEvent<ResultMessageEvent<std::string, bool>> InputGetButtonUp;
  HubEvent<ResultMessageEvent<std::string, bool>> InputGetButtonDown;  // also: QueryButtonPressed
  HubEvent<PropertyEvent<bool>> AllowGameplayInput;                    // also: ControlsEnabled
  HubEvent<PropertyEvent<bool>> Pause;
  HubEvent<PropertyEvent<engine::Vector3>> LookDirection;  // also: ViewForward
  HubEvent<MessageEvent> ExtraAction;
  HubEvent<TypedMessageEvent<float>> GroundStomp;  // also: ImpactMessage
  HubEvent<TypedMessageEvent<float>> BombShake;    // also: ExplosionMessage
  HubEvent<PropertyEvent<engine::Vector3>> QuakeForce;  // also: EarthquakeForce
  // x horizontal strength, y vertical strength, z duration in seconds; also: Earthquake
  HubEvent<TypedActivityEvent<engine::Vector3>> Quake;
  HubEvent<PropertyEvent<std::string>> CurrentWeaponClipType;  // also: CurrentWeaponUnitName
  HubEvent<TypedAttemptEvent<engine::Value>> AddUnits;         // (item, amount); also: GiveUnits
  // The mouse in GUI coordinates, answered by the first-person input; nothing reads it.
  HubEvent<PropertyEvent<engine::Vector2>> MousePosition;
};

}  // namespace framework
