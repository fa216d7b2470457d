#pragma once
// Marks a ground object with the surface type its footsteps sound like: an index into the surface
// types of the player's surface detector.

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace player {

class SurfaceIdentifier : public engine::Behaviour {
  LANTERN_OBJECT(SurfaceIdentifier, engine::Behaviour)

  int32_t index = 0;
};

}  // namespace player
