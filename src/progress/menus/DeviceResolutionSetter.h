#pragma once
// Picks the screen resolution from the mobile device's generation when its scene starts; a
// generation it does not know (every desktop run) leaves the resolution as the engine set it.

#include "engine/core/MonoBehaviour.h"

namespace progress {

class DeviceResolutionSetter : public engine::MonoBehaviour {
  LANTERN_OBJECT(DeviceResolutionSetter, engine::MonoBehaviour)

  void Start() override;
};

}  // namespace progress
