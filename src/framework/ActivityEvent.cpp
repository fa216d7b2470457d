/*
 * Applies the start and stop rules of an activity. TryBegin and TryEnd check the running flag,
 * then the clock, then the conditions, and leave the change itself to SetRunning, which flips the
 * flag, calls the callbacks and then moves the next allowed time. Begin and End go straight to
 * SetRunning, and so does the automatic stop's timer, which therefore asks no stop condition.
 */
#include "framework/ActivityEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "framework/HandlerPrefix.h"
#include "framework/TimerScheduler.h"

#include <algorithm>

namespace framework {
namespace {
// Must match the number of slots BuildHandlerTable adds; Register checks against it and Unregister
// walks up to it.
constexpr int kVariantCount = 6;
}  // namespace

ActivityEvent::ActivityEvent(std::string name) : EventBase(std::move(name)) { BuildHandlerTable(); }

ActivityEvent::ActivityEvent(std::string name, const engine::ValueType& argumentType)
    : EventBase(std::move(name), argumentType) {
  BuildHandlerTable();
}

// The timer's lambda holds a bare this pointer.
ActivityEvent::~ActivityEvent() { AutoStopTimer.Cancel(); }

// The AddSlot order has to agree with the numbers given to AddPrefix: the fourth slot,
// StopConditions, is variant 3.
void ActivityEvent::BuildHandlerTable() {
  ClearHandlerTable();
  AddSlot(StartCallbacks, "StartCallbacks", SlotKind::List, DefaultCallbackHandler());
  AddSlot(StopCallbacks, "StopCallbacks", SlotKind::List, DefaultCallbackHandler());
  AddSlot(StartConditions, "StartConditions", SlotKind::List, DefaultConditionHandler());
  AddSlot(StopConditions, "StopConditions", SlotKind::List, DefaultConditionHandler());
  AddSlot(FailStartCallbacks, "FailStartCallbacks", SlotKind::List, DefaultCallbackHandler());
  AddSlot(FailStopCallbacks, "FailStopCallbacks", SlotKind::List, DefaultCallbackHandler());
  AddPrefix(HandlerPrefix::kStart, 0);
  AddPrefix(HandlerPrefix::kStop, 1);
  AddPrefix(HandlerPrefix::kStartCondition, 2);
  AddPrefix(HandlerPrefix::kStopCondition, 3);
  AddPrefix(HandlerPrefix::kFailStart, 4);
  AddPrefix(HandlerPrefix::kFailStop, 5);
}

void ActivityEvent::Register(engine::Object* target, std::string_view methodName, int variant) {
  if (variant < 0 || variant >= kVariantCount)
    throw engine::IndexOutOfRangeException();
  AddHandler(target, variant, methodName);
}

void ActivityEvent::Unregister(engine::Object* target) {
  for (int v = 0; v < kVariantCount; ++v) RemoveHandlersOf(target, v);
}

// An entry whose target is gone is skipped, so it counts as agreement, and an empty list agrees.
bool ActivityEvent::AllAgree(const ActivityCondition& conditions) {
  const ActivityCondition held = conditions;  // a condition may rebind the slot under the walk
  for (size_t i = 0; i < held.Count(); ++i) {
    const auto& e = held.At(i);
    if (!e.TargetAlive()) continue;
    if (!ActivityCondition::Call(e)) return false;
  }
  return true;
}

// With startIfAllowed false this only asks: nothing starts and no failure callback runs, though a
// refusal by time or condition still clears the argument. A call during a run returns first and
// leaves the argument to that run.
bool ActivityEvent::TryBegin(bool startIfAllowed) {
  if (running_) return false;
  if (engine::Time::time() < next_allowed_start_) {
    argument_ = engine::Value();
    return false;
  }
  if (!AllAgree(StartConditions)) {
    // Cleared before the failure callbacks, so they find no argument.
    argument_ = engine::Value();
    if (startIfAllowed) FailStartCallbacks();
    return false;
  }
  if (startIfAllowed) SetRunning(true);
  return true;
}

bool ActivityEvent::TryEnd(bool stopIfAllowed) {
  if (!running_) return false;
  if (engine::Time::time() < next_allowed_stop_) return false;
  if (!AllAgree(StopConditions)) {
    if (stopIfAllowed) FailStopCallbacks();
    return false;
  }
  if (stopIfAllowed) SetRunning(false);
  return true;
}

void ActivityEvent::SetRunning(bool running) {
  if (running == running_) return;
  // Set before the callbacks, so IsRunning() gives the new state inside them and a nested call
  // with the same value returns at once.
  running_ = running;
  // The callbacks run before the next allowed time moves: a start callback that asks to stop is
  // judged against the previous run's least running time.
  if (running) {
    StartCallbacks();
    // Started at time 10 with a least running time of 2, TryEnd refuses until 12.
    next_allowed_stop_ = engine::Time::time() + min_run_time_;
    if (auto_stop_after_ > 0) {
      // Through the handle, so a new start replaces a timer still pending from an earlier run.
      TimerScheduler::Schedule(
          auto_stop_after_, TimerCallback::Lambda([this] { SetRunning(false); }, kAutoStopMethodName), &AutoStopTimer);
    }
  } else {
    StopCallbacks();
    next_allowed_start_ = engine::Time::time() + cooldown_;
    // Cleared after the stop callbacks, which can still read it.
    argument_ = engine::Value();
  }
}

// The forced time is written after SetRunning and replaces the one it set, even with an earlier
// one: at time 10, a minimum of 2 gives 12, and a forced 0.5 then makes it 10.5.
void ActivityEvent::Begin(float forcedRunTime) {
  SetRunning(true);
  if (forcedRunTime > 0) next_allowed_stop_ = engine::Time::time() + forcedRunTime;
}

// Same order as Begin: the forced pause replaces the one from the cooldown.
void ActivityEvent::End(float forcedPause) {
  SetRunning(false);
  if (forcedPause > 0) next_allowed_start_ = engine::Time::time() + forcedPause;
}

// Overwrites the time instead of extending it, so a short duration can bring the next start
// forward.
void ActivityEvent::BlockFor(float duration) { next_allowed_start_ = engine::Time::time() + duration; }

void ActivityEvent::SetCooldown(float value) { cooldown_ = std::max(0.0f, value); }

void ActivityEvent::SetMinRunTime(float value) {
  min_run_time_ = std::max(kLeastSetting, value);
  // With an automatic stop of 5, a minimum of 8 is stored as 5.
  if (auto_stop_after_ != kAutoStopOff && min_run_time_ > auto_stop_after_) {
    min_run_time_ = auto_stop_after_;
    engine::Debug::LogWarning(std::string(kMinRunClampedLead) + Name() + kMinRunClampedTail);
  }
}

void ActivityEvent::SetAutoStopAfter(float value) {
  // Handled before the clamp, which would turn the off value -1 into 0.001.
  if (value == kAutoStopOff) {
    auto_stop_after_ = kAutoStopOff;
    return;
  }
  auto_stop_after_ = std::max(kLeastSetting, value);
  if (auto_stop_after_ < min_run_time_) {
    auto_stop_after_ = min_run_time_;
    engine::Debug::LogWarning(std::string(kAutoStopClampedLead) + Name() + kAutoStopClampedTail);
  }
}

}  // namespace framework
