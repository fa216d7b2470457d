#pragma once
// Removes its object a fixed time after it is activated (spawned effects, debris); deactivating it
// earlier calls the removal off.

#include "engine/core/Behaviour.h"
#include "framework/TimerHandle.h"

namespace gameplay {

class TimedRemover : public engine::Behaviour {
  LANTERN_OBJECT(TimedRemover, engine::Behaviour)

  // Shorter delays are raised to it, so that an object lives at least a few frames.
  static constexpr float kShortestDelay = 0.1f;

  float RemoveDelay = 10;  // seconds

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Remove();

  framework::TimerHandle removal_;
};

}  // namespace gameplay
