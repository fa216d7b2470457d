/*
 * Changes the engine's time scale and fixed physics step from one lazily made state. Each public
 * method goes through S(), whose first call records the fixed step before this class changes it;
 * SetTimeScale derives later steps from that record. EaseTimeScale works through SetTimeScale,
 * while SetPaused writes the engine's scale directly.
 */
#include "framework/TimeScaleControl.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <fmt/core.h>

#include <optional>

namespace framework {
namespace {

struct State {
  bool paused = false;
  float savedTimeScale = 1.0f;
  float initialFixedStep = 0;  // the engine's fixed step when the class was first used
};

std::optional<State>& Storage() {
  static std::optional<State> state;
  return state;
}

State& S() {
  auto& s = Storage();
  if (!s) {
    s.emplace();
    s->initialFixedStep = engine::Time::fixedDeltaTime();
  }
  return *s;
}

}  // namespace

// The next first use captures the engine's fixed step again.
LANTERN_STATIC_RESET(TimeScaleControl) { Storage().reset(); }

float TimeScaleControl::TimeScale() {
  S();
  return engine::Time::timeScale();
}

void TimeScaleControl::SetTimeScale(float value) {
  State& s = S();
  engine::Time::SetTimeScale(ClampTimeScale(value));
  // Scaled from the initial step, not the current one, so repeated calls don't compound: 0.02 at
  // scale 0.5 gives 0.01.
  engine::Time::SetFixedDeltaTime(s.initialFixedStep * engine::Time::timeScale());
}

float TimeScaleControl::ClampTimeScale(float value) {
  S();
  if (value >= kMinimumTimeScale && value <= kMaximumTimeScale) return value;
  engine::Debug::LogWarning(
      fmt::format("{}{}{}{}{}", kClampLead, kMinimumTimeScale, kClampMiddle, kMaximumTimeScale, kClampTail));
  return engine::Mathf::Clamp(value, kMinimumTimeScale, kMaximumTimeScale);
}

float TimeScaleControl::FixedStepFactor() {
  S();
  // An initial step of 0.01 at scale 0.5 gives a step of 0.005 and 1 / (0.5 * 4) = 0.5, the same
  // as at scale 1.
  return 1.0f / (engine::Time::timeScale() * (kTunedFixedStep / engine::Time::fixedDeltaTime()));
}

void TimeScaleControl::EaseTimeScale(float target, float speed) {
  S();
  if (engine::Time::timeScale() == target) return;
  target = ClampTimeScale(target);
  // deltaTime is scaled time, so the easing itself slows as time slows.
  SetTimeScale(engine::Mathf::Lerp(engine::Time::timeScale(), target, engine::Time::deltaTime() * 60.0f * speed));
  if (engine::Mathf::Abs(engine::Time::timeScale() - target) < kSnapDistance) SetTimeScale(target);
}

bool TimeScaleControl::Paused() { return S().paused; }

void TimeScaleControl::SetPaused(bool paused) {
  State& s = S();
  if (paused) {
    // A second pause would save the 0 set by the first, and resuming would leave time stopped.
    if (s.paused) return;
    s.paused = true;
    s.savedTimeScale = engine::Time::timeScale();
    // Not through SetTimeScale, which would raise 0 to 0.1.
    engine::Time::SetTimeScale(0);
  } else {
    if (!s.paused) return;
    s.paused = false;
    engine::Time::SetTimeScale(s.savedTimeScale);
    s.savedTimeScale = 1.0f;
  }
}

}  // namespace framework
