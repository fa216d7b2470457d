#pragma once
// The player's event hub: the one vocabulary of events through which the player's motors, camera,
// input, weapons and the game's other components talk. Its awake binds eight activities to the
// same-named states of the player's components on start and stop, the attack on start only, and
// sets the activities' timings.
//
// Kinds: a value event has a getter and a setter; "object" values and arguments are
// engine::Value (a reference, a list of values, anything), texts are std::string. Where other
// parts of the game know an event by another name, the trailing note gives that name.

#include "engine/reflection/Value.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/ActivityEvent.h"
#include "framework/AttemptEvent.h"
#include "framework/MessageEvent.h"
#include "framework/PropertyEvent.h"
#include "framework/StateEventHub.h"

#include <string>

namespace framework {

class PlayerEventHub : public StateEventHub {
  LANTERN_OBJECT(PlayerEventHub, StateEventHub)

  static constexpr float kSetWeaponAutoStop = 1.0f;
  static constexpr float kSetWeaponCooldown = 0.2f;
  static constexpr float kReloadAutoStop = 1.0f;
  static constexpr float kZoomMinRunTime = 0.2f;
  static constexpr float kCrouchMinRunTime = 0.5f;
  static constexpr float kJumpCooldown = 0.0f;

  // Out of line, so that only this hub's source file makes the code of its many event kinds.
  PlayerEventHub();
  ~PlayerEventHub() override;

  void Awake() override;

  // Nothing answers it in the game: it reads true (first-person view) unless something says so.
  HubEvent<TrueByDefaultPropertyEvent> FirstPersonView;
  // Also: LocallyControlled. Nothing answers it in a game without networked play, where every
  // player is controlled on this device: it reads true unless something says otherwise, or no
  // weapon of the player would ever fire.
  HubEvent<TrueByDefaultPropertyEvent> BodyYawTracking;
  HubEvent<PropertyEvent<bool>> FireAllowed;      // also: AllowRemoteFire
  HubEvent<PropertyEvent<float>> Health;
  HubEvent<PropertyEvent<float>> MaxHealth;  // also: FullHealth
  HubEvent<PropertyEvent<engine::Vector3>> Position;
  HubEvent<PropertyEvent<engine::Vector2>> Rotation;  // x pitch, y yaw
  HubEvent<PropertyEvent<float>> BodyYaw;             // also: BodyYawAngle
  HubEvent<PropertyEvent<engine::Vector3>> LookPoint;      // also: GazePoint
  HubEvent<PropertyEvent<engine::Vector3>> AimDirection;   // also: CameraViewDirection
  HubEvent<PropertyEvent<engine::Vector3>> AimingDirection;  // where the held weapon aims
  HubEvent<PropertyEvent<engine::Vector3>> AimRotation;    // Euler angles
  HubEvent<PropertyEvent<engine::Vector3>> MotorThrottle;  // also: Thrust
  HubEvent<PropertyEvent<engine::Vector2>> MoveInput;
  HubEvent<PropertyEvent<float>> ClimbInput;  // also: ClimbSpeedFactor
  HubEvent<ActivityEvent> Dead;
  HubEvent<ActivityEvent> Run;
  HubEvent<ActivityEvent> Jump;
  HubEvent<ActivityEvent> Crouch;
  HubEvent<ActivityEvent> Zoom;
  HubEvent<ActivityEvent> Attack;  // also: LockedHold
  HubEvent<ActivityEvent> Reload;
  HubEvent<ActivityEvent> Climb;
  HubEvent<ActivityEvent> Interact;
  HubEvent<TypedActivityEvent<int>> SetWeapon;  // slot 1..10, 0 = none; also: WeaponSwitch
  HubEvent<ActivityEvent> ForcedMove;           // also: Walk
  HubEvent<AttemptEvent> Fire;
  HubEvent<AttemptEvent> SetPrevWeapon;  // also: SelectPreviousWeapon, PreviousWeapon
  HubEvent<AttemptEvent> SetNextWeapon;  // also: SelectNextWeapon, NextWeapon
  HubEvent<TypedAttemptEvent<engine::Value>> SetWeaponByItem;  // also: SelectWeaponNamed
  HubEvent<PropertyEvent<int>> CurrentWeaponIndex;
  HubEvent<PropertyEvent<std::string>> CurrentWeaponName;  // also: CurrentWeaponObjectName
  HubEvent<PropertyEvent<bool>> CurrentWeaponWielded;      // also: CurrentWeaponInHand, WeaponWielded
  HubEvent<AttemptEvent> AutoReload;                       // also: AutomaticReload
  HubEvent<PropertyEvent<float>> CurrentWeaponReloadDuration;  // also: CurrentWeaponReloadTime
  HubEvent<AttemptEvent> RefillCurrentWeapon;                  // also: RefillClip
  HubEvent<PropertyEvent<int>> CurrentWeaponAmmoCount;     // also: CurrentWeaponLoadedUnits, LoadedAmmo
  HubEvent<PropertyEvent<int>> CurrentWeaponMaxAmmoCount;  // also: CurrentWeaponUnitCapacity, MaxLoadedAmmo
  HubEvent<PropertyEvent<int>> CurrentWeaponClipCount;     // also: CurrentWeaponSpareUnits, SpareAmmo
  HubEvent<PropertyEvent<int>> CurrentWeaponType;          // also: CurrentWeaponKind, WeaponKind
  HubEvent<PropertyEvent<int>> CurrentWeaponGrip;          // also: CurrentWeaponHold
  HubEvent<TypedAttemptEvent<engine::Value>> AddItem;      // (item, 1); also: GiveItem
  HubEvent<TypedAttemptEvent<engine::Value>> ItemRequest;  // (item); also: WithdrawItem
  HubEvent<ResultMessageEvent<std::string, int>> ItemCountByName;  // items of the named kind
  HubEvent<AttemptEvent> DepleteAmmo;                      // also: SpendAmmo
  HubEvent<TypedMessageEvent<engine::Vector3>> Move;
  HubEvent<PropertyEvent<engine::Vector3>> Velocity;
  HubEvent<PropertyEvent<float>> SlopeLimit;  // degrees
  HubEvent<PropertyEvent<float>> StepOffset;
  HubEvent<PropertyEvent<float>> Radius;
  HubEvent<PropertyEvent<float>> Height;
  HubEvent<TypedMessageEvent<float>> FallImpact;             // also: LandingImpact
  HubEvent<TypedMessageEvent<float>> HeadImpact;             // also: HeadBump
  HubEvent<TypedMessageEvent<engine::Vector3>> ForceImpact;  // also: ExternalForce
  HubEvent<MessageEvent> Stop;
  // The camera switches between the first- and third-person view; the weapons follow it.
  HubEvent<MessageEvent> ToggleView;
  HubEvent<PropertyEvent<engine::Value>> Platform;  // also: CurrentPlatform
  HubEvent<PropertyEvent<engine::Value>> Interactable;
  HubEvent<PropertyEvent<bool>> CanInteract;
  // Interaction is held with its key rather than pressed; false while nothing answers it.
  HubEvent<PropertyEvent<bool>> HoldToInteract;
  HubEvent<PropertyEvent<engine::Value>> GroundTexture;
  HubEvent<PropertyEvent<engine::Value>> GroundSurface;
};

}  // namespace framework
