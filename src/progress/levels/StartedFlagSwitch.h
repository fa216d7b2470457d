#pragma once
// Shows one of two menu objects by whether a game has been started (level 1 reached once).

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class StartedFlagSwitch : public engine::Behaviour {
  LANTERN_OBJECT(StartedFlagSwitch, engine::Behaviour)

  engine::Ref<engine::GameObject> startedObject;
  engine::Ref<engine::GameObject> notStartedObject;

  // A mark other than 0 or 1 changes neither object.
  void Start() override;
};

}  // namespace progress
