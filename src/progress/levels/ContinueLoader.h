#pragma once
// The continue scene's script: after a second, loads the level scene of the stored level number
// behind a fade out. A number outside 1 to 12 (a store that never saw a level, or a foreign value)
// would leave the continue scene on screen for good, so it starts level 1 instead, with a warning.

#include "engine/core/Coroutine.h"
#include "engine/core/Behaviour.h"

namespace progress {

class ContinueLoader : public engine::Behaviour {
  LANTERN_OBJECT(ContinueLoader, engine::Behaviour)

  static constexpr float kWaitSeconds = 1.0f;
  static constexpr const char* kOutOfRangeFormat = "{}: the saved level number {} is not 1 to 12; starting level 1";

  void Start() override;

 private:
  engine::Coroutine Resume();
  engine::Coroutine LoadLevel(int level);
};

}  // namespace progress
