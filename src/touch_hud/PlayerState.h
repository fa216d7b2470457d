#pragma once
// Readings of the player's hub that several touch controls share.

#include "framework/PlayerEventHub.h"

namespace touch_hud {

// The interactable class that means the player is carrying something; looked up by name, so
// that the touch layer needs no link to the items.
inline constexpr const char* kCarriedInteractableClass = "GrabInteractable";

// Whether the hub's current interactable is exactly the carried-object class (not one derived
// from it).
bool IsCarrying(const framework::PlayerEventHub& hub);

}  // namespace touch_hud
