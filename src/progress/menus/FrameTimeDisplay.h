#pragma once
// A smoothed frame time and frame rate in a label across the top of the screen.

#include "engine/core/Behaviour.h"

namespace progress {

class FrameTimeDisplay : public engine::Behaviour {
  LANTERN_OBJECT(FrameTimeDisplay, engine::Behaviour)

  // Milliseconds, then frames a second.
  static constexpr const char* kFormat = "{:.1f} ms ({:.0f} fps)";

  float smoothedDeltaTime = 0;  // seconds

  void Update() override;
  void OnGUI() override;
};

}  // namespace progress
