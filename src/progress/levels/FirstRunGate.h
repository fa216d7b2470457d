#pragma once
// The launch scene's script: after four seconds, the first-run scene on the first launch, the main
// menu once the first-run set-up has been completed. The mark is read before the wait.

#include "engine/core/Coroutine.h"
#include "engine/core/Behaviour.h"

namespace progress {

class FirstRunGate : public engine::Behaviour {
  LANTERN_OBJECT(FirstRunGate, engine::Behaviour)

  static constexpr float kWaitSeconds = 4.0f;

  void Start() override;

 private:
  engine::Coroutine WaitAndLoad();
};

}  // namespace progress
