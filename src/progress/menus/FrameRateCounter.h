#pragma once
// The average frame rate over half-second intervals in the object's GUI text, red below 10 frames
// a second, yellow below 30, green otherwise.

#include "engine/core/Behaviour.h"

namespace progress {

class FrameRateCounter : public engine::Behaviour {
  LANTERN_OBJECT(FrameRateCounter, engine::Behaviour)

  static constexpr const char* kRateFormat = "{:.2f} FPS";
  static constexpr const char* kBoxText = "Frame rate";

  float accumulated = 0;  // sum of the counted frames' rates
  int frames = 0;
  float timeLeft = 0;  // seconds of scaled time
  float updateInterval = 0.5f;

  // Without a GUI text on the object the counter switches itself off.
  void Start() override;
  // A frame of zero frame time (time scale 0) is not counted: its rate has no value, so a
  // paused game keeps showing the last interval's rate.
  void Update() override;
  void OnGUI() override;
};

}  // namespace progress
