#pragma once
// Something the player does for a while (jump, crouch, run): it is started, runs and is stopped.
// Whoever wants it to start or stop asks it (TryBegin, TryEnd); the activity keeps its timing
// rules (a pause after a stop, a least running time, an optional automatic stop), asks every bound
// condition, tells the failure listeners when one refuses and calls the start or stop callbacks.
// It may carry one argument while it runs; TypedActivityEvent fixes the argument's type.

#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"
#include "framework/EventBase.h"
#include "framework/TimerHandle.h"

#include <string>
#include <string_view>

namespace framework {

using ActivityCallback = engine::Delegate<void()>;
using ActivityCondition = engine::Delegate<bool()>;

class ActivityEvent : public EventBase {
 public:
  static constexpr float kAutoStopOff = -1.0f;
  // The least value the two run-time setters store.
  static constexpr float kLeastSetting = 0.001f;
  static constexpr const char* kMinRunClampedLead = "Activity '";
  static constexpr const char* kMinRunClampedTail =
      "': the minimum run time can't exceed the automatic stop; it is lowered to it";
  static constexpr const char* kAutoStopClampedLead = "Activity '";
  static constexpr const char* kAutoStopClampedTail =
      "': the automatic stop can't come before the minimum run time; it is raised to it";
  // The automatic stop's callback, as the timer scheduler names it.
  static constexpr const char* kAutoStopMethodName = "<ActivityAutoStop>";

  explicit ActivityEvent(std::string name);
  // A pending automatic stop must not outlive the activity it stops.
  ~ActivityEvent() override;

  // The handler slots, variants 0 to 5 in this order.
  ActivityCallback StartCallbacks;
  ActivityCallback StopCallbacks;
  ActivityCondition StartConditions;
  ActivityCondition StopConditions;
  ActivityCallback FailStartCallbacks;
  ActivityCallback FailStopCallbacks;
  TimerHandle AutoStopTimer;

  // False while running, during the pause after a stop, or when a start condition refuses (then
  // the failed-start callbacks run when asked to act). Every refusal clears the argument.
  bool TryBegin(bool startIfAllowed = true);
  // False while stopped, before the least running time has passed, or when a stop condition
  // refuses. Leaves the argument alone.
  bool TryEnd(bool stopIfAllowed = true);
  // Starts or stops at once, without timing rules or conditions.
  void SetRunning(bool running);
  bool IsRunning() const { return running_; }
  // Starts; a positive time also holds it running that long (even when it already ran).
  void Begin(float forcedRunTime = 0);
  // Stops; a positive time also blocks the next start that long (even when it was not running).
  void End(float forcedPause = 0);
  void BlockFor(float duration);

  float Cooldown() const { return cooldown_; }
  void SetCooldown(float value);
  float MinRunTime() const { return min_run_time_; }
  void SetMinRunTime(float value);
  float AutoStopAfter() const { return auto_stop_after_; }
  void SetAutoStopAfter(float value);
  const engine::Value& Argument() const { return argument_; }
  void SetArgument(engine::Value value) { argument_ = std::move(value); }
  // Game time (Time.time) in seconds.
  float NextAllowedStart() const { return next_allowed_start_; }
  float NextAllowedStop() const { return next_allowed_stop_; }

  void Register(engine::Object* target, std::string_view methodName, int variant) override;
  void Unregister(engine::Object* target) override;
  void BuildHandlerTable() override;

 protected:
  ActivityEvent(std::string name, const engine::ValueType& argumentType);

 private:
  // Asks the conditions in order and stops at the first refusal.
  static bool AllAgree(const ActivityCondition& conditions);

  engine::Value argument_;
  bool running_ = false;
  float next_allowed_start_ = 0;
  float next_allowed_stop_ = 0;
  float cooldown_ = 0;
  float min_run_time_ = 0;
  float auto_stop_after_ = kAutoStopOff;
};

// An activity whose argument has a fixed type. Its handlers take nothing, as an activity's do:
// they read the argument through Argument().
template <typename T>
class TypedActivityEvent : public ActivityEvent {
 public:
  explicit TypedActivityEvent(std::string name) : ActivityEvent(std::move(name), engine::ValueTypeOf<T>()) {}

  // False while running, leaving the argument as it is; else stores the value and tries to start.
  bool TryBeginWithArgument(T value) {
    if (IsRunning()) return false;
    SetArgument(engine::Value(std::move(value)));
    return TryBegin(true);
  }
};

}  // namespace framework
