#pragma once
// The platform's clock. Time is simulated: the application advances it by a fixed frame delta
// (unless real time is asked for), so every run is deterministic. Inside FixedUpdate, time() is the
// fixed clock and deltaTime() the fixed step, as on the platform.

namespace engine {

// The clock's whole state; the application's frame loop is the only writer.
struct TimeState {
  float time = 0;
  float unscaled_time = 0;
  float delta_time = 0;
  float unscaled_delta_time = 0;
  float smooth_delta_time = 0;
  float fixed_delta_time = 0.02f;
  float fixed_time = 0;
  float maximum_delta_time = 1.0f / 3.0f;
  float time_scale = 1;
  int frame_count = 0;
  float realtime_since_startup = 0;
  float level_load_time = 0;
  bool in_fixed_step = false;
  // Saved frame values while a fixed step overrides time and delta.
  float frame_time = 0;
  float frame_delta = 0;
};

class Time {
 public:
  static float time() { return s_.time; }
  static float unscaledTime() { return s_.unscaled_time; }
  static float deltaTime() { return s_.delta_time; }
  static float unscaledDeltaTime() { return s_.unscaled_delta_time; }
  static float smoothDeltaTime() { return s_.smooth_delta_time; }
  static float fixedDeltaTime() { return s_.fixed_delta_time; }
  static void SetFixedDeltaTime(float v) { s_.fixed_delta_time = v > 0.0001f ? v : 0.0001f; }
  static float fixedTime() { return s_.fixed_time; }
  static float maximumDeltaTime() { return s_.maximum_delta_time; }
  static void SetMaximumDeltaTime(float v) { s_.maximum_delta_time = v; }
  static float timeScale() { return s_.time_scale; }
  static void SetTimeScale(float v);
  static int frameCount() { return s_.frame_count; }
  static float realtimeSinceStartup() { return s_.realtime_since_startup; }
  static float timeSinceLevelLoad() { return s_.time - s_.level_load_time; }
  static bool inFixedTimeStep() { return s_.in_fixed_step; }

  using State = TimeState;
  static State& state() { return s_; }

 private:
  static inline State s_{};
};

}  // namespace engine
