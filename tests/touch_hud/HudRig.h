#pragma once
// Answers the player hub's values that the HUDs, the crosshair and the fader read, as the player's
// health, weapons and interaction code do in the game. Put it on the hub's object.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Value.h"
#include "framework/EventHub.h"
#include "gameplay/interaction/GrabInteractable.h"

#include <string>

namespace hud_rig {

class PlayerProbe : public engine::Behaviour {
  LANTERN_OBJECT(PlayerProbe, engine::Behaviour)

  float health = 1;
  int weaponIndex = 0;
  std::string weaponName;
  int nextAsked = 0;
  int previousAsked = 0;
  int loaded = 0;
  int spare = 0;
  int kind = 0;
  int capacity = 0;
  bool wielded = false;
  bool holdToInteract = false;
  engine::Value interactable;
  engine::Value ammoIcon;
  engine::Vector2 move;

  void OnEnable() override {
    if (auto* hub = GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  float OnGet_Health() { return health; }
  int OnGet_CurrentWeaponIndex() { return weaponIndex; }
  std::string OnGet_CurrentWeaponName() { return weaponName; }
  bool OnAttempt_SetNextWeapon() { return ++nextAsked > 0; }
  bool OnAttempt_SetPrevWeapon() { return ++previousAsked > 0; }
  int OnGet_CurrentWeaponAmmoCount() { return loaded; }
  int OnGet_CurrentWeaponClipCount() { return spare; }
  int OnGet_CurrentWeaponType() { return kind; }
  int OnGet_CurrentWeaponMaxAmmoCount() { return capacity; }
  bool OnGet_CurrentWeaponWielded() { return wielded; }
  bool OnGet_HoldToInteract() { return holdToInteract; }
  engine::Value OnGet_Interactable() { return interactable; }
  engine::Value OnGet_CurrentAmmoItem() { return ammoIcon; }
  engine::Vector2 OnGet_MoveInput() { return move; }
};

// The grab-and-carry interactable, which the touch UI knows by its class name only.
using GrabInteractable = gameplay::GrabInteractable;

}  // namespace hud_rig
