#pragma once
// Loads a scene some time after it starts: when the delay has passed it makes the screen fader on
// its own object fade out, and once the screen is fully covered it asks for the load (every frame
// until the scene is replaced). Without a fader on its object the wait ends with the engine's
// null-reference error and nothing loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

#include <string>

namespace interaction {

class DelayedActivator : public engine::Behaviour {
  LANTERN_OBJECT(DelayedActivator, engine::Behaviour)

  static constexpr const char* kWaitRoutine = "WaitAndFade";

  std::string sceneName;
  // Seconds of game time.
  float delay = 0;
  bool ready = false;

  void Start() override;
  void Update() override;
  engine::Coroutine WaitAndFade(float seconds);
};

}  // namespace interaction
