#pragma once
// The behaviour that the activity limit switches on while the player is winded and that a
// behaviour zone switches while the player is inside: the view's wobble on the object given.

#include "player/PositionWobble.h"

namespace interaction {

using EffectBehaviour = player::PositionWobble;

}  // namespace interaction
