#include "framework/PlayerEventHub.h"

namespace framework {

LANTERN_REGISTER(PlayerEventHub) {
  t.Field("FirstPersonView", &PlayerEventHub::FirstPersonView);
  t.Field("BodyYawTracking", &PlayerEventHub::BodyYawTracking);
  t.Field("FireAllowed", &PlayerEventHub::FireAllowed);
  t.Field("Health", &PlayerEventHub::Health);
  t.Field("MaxHealth", &PlayerEventHub::MaxHealth);
  t.Field("Position", &PlayerEventHub::Position);
  t.Field("Rotation", &PlayerEventHub::Rotation);
  t.Field("BodyYaw", &PlayerEventHub::BodyYaw);
  t.Field("LookPoint", &PlayerEventHub::LookPoint);
  t.Field("AimDirection", &PlayerEventHub::AimDirection);
  t.Field("AimRotation", &PlayerEventHub::AimRotation);
  t.Field("MotorThrottle", &PlayerEventHub::MotorThrottle);
  t.Field("MoveInput", &PlayerEventHub::MoveInput);
  t.Field("ClimbInput", &PlayerEventHub::ClimbInput);
  t.Field("Dead", &PlayerEventHub::Dead);
  t.Field("Run", &PlayerEventHub::Run);
  t.Field("Jump", &PlayerEventHub::Jump);
  t.Field("Crouch", &PlayerEventHub::Crouch);
  t.Field("Zoom", &PlayerEventHub::Zoom);
  t.Field("Attack", &PlayerEventHub::Attack);
  t.Field("Reload", &PlayerEventHub::Reload);
  t.Field("Climb", &PlayerEventHub::Climb);
  t.Field("Interact", &PlayerEventHub::Interact);
  t.Field("SetWeapon", &PlayerEventHub::SetWeapon);
  t.Field("ForcedMove", &PlayerEventHub::ForcedMove);
  t.Field("Fire", &PlayerEventHub::Fire);
  t.Field("SetPrevWeapon", &PlayerEventHub::SetPrevWeapon);
  t.Field("SetNextWeapon", &PlayerEventHub::SetNextWeapon);
  t.Field("SetWeaponByItem", &PlayerEventHub::SetWeaponByItem);
  t.Field("CurrentWeaponIndex", &PlayerEventHub::CurrentWeaponIndex);
  t.Field("CurrentWeaponName", &PlayerEventHub::CurrentWeaponName);
  t.Field("CurrentWeaponWielded", &PlayerEventHub::CurrentWeaponWielded);
  t.Field("AutoReload", &PlayerEventHub::AutoReload);
  t.Field("CurrentWeaponReloadDuration", &PlayerEventHub::CurrentWeaponReloadDuration);
  t.Field("RefillCurrentWeapon", &PlayerEventHub::RefillCurrentWeapon);
  t.Field("CurrentWeaponAmmoCount", &PlayerEventHub::CurrentWeaponAmmoCount);
  t.Field("CurrentWeaponMaxAmmoCount", &PlayerEventHub::CurrentWeaponMaxAmmoCount);
  t.Field("CurrentWeaponClipCount", &PlayerEventHub::CurrentWeaponClipCount);
  t.Field("CurrentWeaponType", &PlayerEventHub::CurrentWeaponType);
  t.Field("CurrentWeaponGrip", &PlayerEventHub::CurrentWeaponGrip);
  t.Field("AddItem", &PlayerEventHub::AddItem);
  t.Field("ItemRequest", &PlayerEventHub::ItemRequest);
  t.Field("DepleteAmmo", &PlayerEventHub::DepleteAmmo);
  t.Field("Move", &PlayerEventHub::Move);
  t.Field("Velocity", &PlayerEventHub::Velocity);
  t.Field("SlopeLimit", &PlayerEventHub::SlopeLimit);
  t.Field("StepOffset", &PlayerEventHub::StepOffset);
  t.Field("Radius", &PlayerEventHub::Radius);
  t.Field("Height", &PlayerEventHub::Height);
  t.Field("FallImpact", &PlayerEventHub::FallImpact);
  t.Field("HeadImpact", &PlayerEventHub::HeadImpact);
  t.Field("ForceImpact", &PlayerEventHub::ForceImpact);
  t.Field("Stop", &PlayerEventHub::Stop);
  t.Field("Platform", &PlayerEventHub::Platform);
  t.Field("Interactable", &PlayerEventHub::Interactable);
  t.Field("CanInteract", &PlayerEventHub::CanInteract);
  t.Field("GroundTexture", &PlayerEventHub::GroundTexture);
  t.Field("GroundSurface", &PlayerEventHub::GroundSurface);
}

void PlayerEventHub::Awake() {
  StateEventHub::Awake();
  for (ActivityEvent* activity :
       {Run.get(), Jump.get(), Crouch.get(), Zoom.get(), Reload.get(), Dead.get(), Climb.get(),
        ForcedMove.get()})
    BindStateToActivity(activity);
  // The attack's state stays on after the attack ends, until something resets the states.
  BindStateToActivityStart(Attack.get());

  if (SetWeapon) {
    SetWeapon->SetAutoStopAfter(kSetWeaponAutoStop);
    SetWeapon->SetCooldown(kSetWeaponCooldown);
  }
  if (Reload) Reload->SetAutoStopAfter(kReloadAutoStop);
  if (Zoom) Zoom->SetMinRunTime(kZoomMinRunTime);
  if (Crouch) Crouch->SetMinRunTime(kCrouchMinRunTime);
  if (Jump) Jump->SetCooldown(kJumpCooldown);
}

}  // namespace framework
