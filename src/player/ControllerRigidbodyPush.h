#pragma once
// Lets the character controller on its object push loose rigid bodies it walks into (not ones it
// steps down onto).

#include "engine/core/Behaviour.h"

namespace player {

class ControllerRigidbodyPush : public engine::Behaviour {
  LANTERN_OBJECT(ControllerRigidbodyPush, engine::Behaviour)

  float PushPower = 2;  // the pushed body's speed per unit of horizontal move direction

  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};

}  // namespace player
