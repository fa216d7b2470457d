#pragma once
// A component that can be switched on and off: the base of the engine's own enabled components
// (cameras, lights, audio sources, animations) and of Behaviour, the base of every game script.
// Switching it runs OnEnable / OnDisable when its object is active; its messages run only while
// it is active and enabled.

#include "engine/core/Component.h"

namespace engine {

class SwitchableComponent : public Component {
  LANTERN_OBJECT(SwitchableComponent, Component)

  bool enabled() const { return enabled_; }
  // Throws MissingReferenceException once destroyed; while being destroyed it keeps the flag only.
  void SetEnabled(bool enabled);
  // False once destroyed.
  bool isActiveAndEnabled() const;

 private:
  friend class World;
  bool enabled_ = true;
};

}  // namespace engine
