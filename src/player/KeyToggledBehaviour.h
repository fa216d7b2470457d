#pragma once
// Switches the light on its own object on and off with the F key.

#include "engine/render/Light.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace player {

class KeyToggledBehaviour : public engine::Behaviour {
  LANTERN_OBJECT(KeyToggledBehaviour, engine::Behaviour)

  engine::Ref<engine::Light> light;

  void Start() override;
  void Update() override;
};

}  // namespace player
