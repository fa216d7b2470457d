/*
 * Both classes schedule the destruction in Start, so the delay counts from there and the root is
 * the one the object had at that moment.
 */
#include "effects/demo/Destroyers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace effects {

LANTERN_REGISTER(RootDestroyer) {
  LANTERN_FIELD(delay);
  LANTERN_FIELD(destroyRoot);
}

LANTERN_REGISTER(SelfDestroyer) { LANTERN_FIELD(delay); }

void RootDestroyer::Start() { Destroy(destroyRoot ? transform()->root()->gameObject() : gameObject(), delay); }

void SelfDestroyer::Start() { Destroy(gameObject(), delay); }

}  // namespace effects
