#pragma once
// What hostile roaming creatures pick fights with: the companion creatures (the follower and the
// ranged creature) implement it beside their behaviour base, so that a roaming creature knows one
// by its components and reads how much health it has left.

#include "engine/core/GameObject.h"

namespace creatures {

class CreatureTarget {
 public:
  virtual ~CreatureTarget() = default;
  // The health of the companion's life record.
  virtual float CreatureHealth() const = 0;

  // The component on the object that is one; null when none is.
  static CreatureTarget* On(const engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    for (engine::Component* c : object->components())
      if (auto* target = dynamic_cast<CreatureTarget*>(c); target != nullptr && c->IsAlive()) return target;
    return nullptr;
  }
};

}  // namespace creatures
