#pragma once
// Remove an effect after a while: RootDestroyer its own object or, with `destroyRoot`, the root
// of its hierarchy; SelfDestroyer its own object.

#include "engine/core/Behaviour.h"

namespace effects {

class RootDestroyer : public engine::Behaviour {
  LANTERN_OBJECT(RootDestroyer, engine::Behaviour)

 public:
  float delay = 1.5f;
  bool destroyRoot = false;

  void Start() override;
};

class SelfDestroyer : public engine::Behaviour {
  LANTERN_OBJECT(SelfDestroyer, engine::Behaviour)

 public:
  float delay = 10;

  void Start() override;
};

}  // namespace effects
