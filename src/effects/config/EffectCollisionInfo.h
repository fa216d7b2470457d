#pragma once
// Where an effect hit something, as its movers, beams and reporters tell the effect's settings. An
// empty info (no collider, no transform, point and normal zero) means the flight or the effect
// ended without hitting anything.

#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflection/Delegate.h"

namespace effects {

struct EffectCollisionInfo {
  engine::RaycastHit hit;
};

// Handlers of an effect's collision: (sender, info), called in the order they were added.
using EffectCollisionHandler = engine::Delegate<void(engine::Object*, const EffectCollisionInfo&)>;
// Handlers of an effect's deactivation: (sender). The event carries no arguments of its own.
using EffectDeactivationHandler = engine::Delegate<void(engine::Object*)>;

}  // namespace effects
