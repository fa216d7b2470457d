#pragma once
// A component that can be switched on and off. Switching it runs OnEnable / OnDisable when its
// object is active; its messages run only while it is active and enabled.

#include "engine/core/Component.h"

namespace engine {

class Behaviour : public Component {
  LANTERN_OBJECT(Behaviour, Component)

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

 private:
  friend class World;
  bool enabled_ = true;
};

}  // namespace engine
