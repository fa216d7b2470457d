#pragma once
// Picks the screen resolution from the mobile device's generation when its scene starts; a
// generation it does not know (every desktop run) leaves the resolution as the engine set it.

#include "engine/core/Behaviour.h"

namespace progress {

class DeviceResolutionSetter : public engine::Behaviour {
  LANTERN_OBJECT(DeviceResolutionSetter, engine::Behaviour)

  void Start() override;
};

}  // namespace progress
