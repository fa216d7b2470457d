#pragma once
// Slows, eases, pauses and resumes game time, keeping the fixed physics step proportional to the
// time scale so that physics stays smooth in slow motion. FixedStepFactor converts quantities
// tuned for a 0.02 s fixed step to the present step.

namespace framework {

class TimeScaleControl {
 public:
  static constexpr float kMinimumTimeScale = 0.1f;
  static constexpr float kMaximumTimeScale = 1.0f;
  static constexpr float kTunedFixedStep = 0.02f;
  static constexpr float kSnapDistance = 0.01f;
  // The warning for a scale out of range: lead, minimum, middle, maximum, tail.
  static constexpr const char* kClampLead = "TimeScaleControl: the time scale must lie between ";
  static constexpr const char* kClampMiddle = " and ";
  static constexpr const char* kClampTail = "; it was clamped";

  static float TimeScale();
  // Clamps into [0.1, 1] and sets the fixed step to the initial step times the new scale.
  static void SetTimeScale(float value);
  static float ClampTimeScale(float value);
  static float FixedStepFactor();
  // One easing step towards the target; snaps onto it once within 0.01.
  static void EaseTimeScale(float target, float speed);
  static bool Paused();
  // Pausing sets the engine's time scale to 0 directly and saves the old one; resuming restores it.
  static void SetPaused(bool paused);
};

}  // namespace framework
