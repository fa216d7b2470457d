#pragma once
// On-screen frame rates in a GUIText. FpsLabel writes the rate of game time averaged over half a
// second into the text on its own object; FrameRateText makes a hidden text object of its own and
// writes the time per frame and the rate of real time once a second, also while the game is
// paused.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"

namespace interaction {

// The number formats and connecting texts of both displays.
struct FrameRateTexts {
  static constexpr const char* kRateFormat = "F2";
  static constexpr const char* kMillisecondsFormat = "F1";
  static constexpr const char* kSeparator = " ms (";
  static constexpr const char* kClosing = " fps)";
};

class FpsLabel : public engine::Behaviour {
  LANTERN_OBJECT(FpsLabel, engine::Behaviour)

  static constexpr const char* kNeedsText = "FpsLabel needs a GUIText component on its object";

  float updateInterval = 0.5f;
  float accumulated = 0;
  int frames = 0;
  float timeLeft = 0;

  void Start() override;
  void Update() override;
};

class FrameRateText : public engine::Behaviour {
  LANTERN_OBJECT(FrameRateText, engine::Behaviour)

  static constexpr const char* kLabelObjectName = "FrameRateLabel";

  engine::Ref<engine::GUIText> label;
  float updateInterval = 1.0f;
  double lastTime = 0;
  int frames = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DropLabel();
};

}  // namespace interaction
