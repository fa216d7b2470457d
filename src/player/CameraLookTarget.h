#pragma once
// Marks what the first-person camera looks at while it is pinned in third-person view: the first
// one under the player's root; without one the camera looks at the root.

#include "engine/core/Behaviour.h"

namespace player {

class CameraLookTarget : public engine::Behaviour {
  LANTERN_OBJECT(CameraLookTarget, engine::Behaviour)
};

}  // namespace player
