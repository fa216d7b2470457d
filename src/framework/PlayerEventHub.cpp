/*
 * Registers the player's events as fields of the hub's class and, on waking, ties activities to
 * component states and sets the activities' timings. Awake lets the base hub wake first, then
 * makes the state bindings, and then sets automatic stops, cooldowns and minimum run times. The
 * durations are constants in the class, so tuning them does not touch this code.
 */
#include "framework/PlayerEventHub.h"

namespace framework {

LANTERN_REGISTER(PlayerEventHub) {
  LANTERN_FIELD(FirstPersonView);
  LANTERN_FIELD(BodyYawTracking);
  LANTERN_FIELD(FireAllowed);
  LANTERN_FIELD(Health);
  LANTERN_FIELD(MaxHealth);
  LANTERN_FIELD(Position);
  LANTERN_FIELD(Rotation);
  LANTERN_FIELD(BodyYaw);
  LANTERN_FIELD(LookPoint);
  LANTERN_FIELD(AimDirection);
  LANTERN_FIELD(AimingDirection);
  LANTERN_FIELD(AimRotation);
  LANTERN_FIELD(MotorThrottle);
  LANTERN_FIELD(MoveInput);
  LANTERN_FIELD(ClimbInput);
  LANTERN_FIELD(Dead);
  LANTERN_FIELD(Run);
  LANTERN_FIELD(Jump);
  LANTERN_FIELD(Crouch);
  LANTERN_FIELD(Zoom);
  LANTERN_FIELD(Attack);
  LANTERN_FIELD(Reload);
  LANTERN_FIELD(Climb);
  LANTERN_FIELD(Interact);
  LANTERN_FIELD(SetWeapon);
  LANTERN_FIELD(ForcedMove);
  LANTERN_FIELD(Fire);
  LANTERN_FIELD(SetPrevWeapon);
  LANTERN_FIELD(SetNextWeapon);
  LANTERN_FIELD(SetWeaponByItem);
  LANTERN_FIELD(CurrentWeaponIndex);
  LANTERN_FIELD(CurrentWeaponName);
  LANTERN_FIELD(CurrentWeaponWielded);
  LANTERN_FIELD(AutoReload);
  LANTERN_FIELD(CurrentWeaponReloadDuration);
  LANTERN_FIELD(RefillCurrentWeapon);
  LANTERN_FIELD(CurrentWeaponAmmoCount);
  LANTERN_FIELD(CurrentWeaponMaxAmmoCount);
  LANTERN_FIELD(CurrentWeaponClipCount);
  LANTERN_FIELD(CurrentWeaponType);
  LANTERN_FIELD(CurrentWeaponGrip);
  LANTERN_FIELD(AddItem);
  LANTERN_FIELD(ItemRequest);
  LANTERN_FIELD(ItemCountByName);
  LANTERN_FIELD(DepleteAmmo);
  LANTERN_FIELD(Move);
  LANTERN_FIELD(Velocity);
  LANTERN_FIELD(SlopeLimit);
  LANTERN_FIELD(StepOffset);
  LANTERN_FIELD(Radius);
  LANTERN_FIELD(Height);
  LANTERN_FIELD(FallImpact);
  LANTERN_FIELD(HeadImpact);
  LANTERN_FIELD(ForceImpact);
  LANTERN_FIELD(Stop);
  LANTERN_FIELD(ToggleView);
  LANTERN_FIELD(Platform);
  LANTERN_FIELD(Interactable);
  LANTERN_FIELD(CanInteract);
  LANTERN_FIELD(GroundTexture);
  LANTERN_FIELD(GroundSurface);
}

PlayerEventHub::PlayerEventHub() = default;
PlayerEventHub::~PlayerEventHub() = default;

void PlayerEventHub::Awake() {
  StateEventHub::Awake();
  // Interact and SetWeapon are activities too but are left out, so these bindings switch no state
  // for them.
  for (ActivityEvent* activity :
       {Run.get(), Jump.get(), Crouch.get(), Zoom.get(), Reload.get(), Dead.get(), Climb.get(),
        ForcedMove.get()})
    BindStateToActivity(activity);
  // The attack's state stays on after the attack ends, until something resets the states.
  BindStateToActivityStart(Attack.get());

  // The null checks pass over the timings of an event that does not exist. Weapon switching gets
  // both an automatic stop of 1 and a cooldown of 0.2.
  if (SetWeapon) {
    SetWeapon->SetAutoStopAfter(kSetWeaponAutoStop);
    SetWeapon->SetCooldown(kSetWeaponCooldown);
  }
  if (Reload) Reload->SetAutoStopAfter(kReloadAutoStop);
  if (Zoom) Zoom->SetMinRunTime(kZoomMinRunTime);
  if (Crouch) Crouch->SetMinRunTime(kCrouchMinRunTime);
  // The cooldown is 0 for now; changing the constant is enough to give jumps one.
  if (Jump) Jump->SetCooldown(kJumpCooldown);
}

}  // namespace framework
