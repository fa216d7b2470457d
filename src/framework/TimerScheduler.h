#pragma once
// The one scheduler of delayed and repeating callbacks for the whole game. It lives on a game
// object of its own, made on first use and kept across scene loads; its state is class-wide, so
// every caller shares one set of timers. A callback never runs in the frame in which it was
// scheduled, at most 500 timers are visited a frame, and loading a scene cancels every timer
// whose handle has not cleared its cancel-on-load flag.

#include "engine/core/Behaviour.h"
#include "framework/TimerEvent.h"
#include "framework/TimerHandle.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct TimerStats {
  int created = 0;  // active plus pooled
  int pooled = 0;
  int active = 0;
};

class TimerScheduler : public engine::Behaviour {
  LANTERN_OBJECT(TimerScheduler, engine::Behaviour)

  static constexpr const char* kObjectName = "[Timer Scheduler]";
  static constexpr const char* kNoCallbackError = "TimerScheduler: nothing to schedule, the callback is missing";
  static constexpr const char* kIndexOutOfRangeText = "(no timer at this index)";
  static constexpr const char* kStopwatchMethodName = "StopwatchIdle";
  static constexpr int kMaxEventsPerFrame = 500;
  static constexpr float kStopwatchSeconds = 315360000.0f;  // ten years of 365 days

  static void Schedule(float delay, const TimerCallback& callback, TimerHandle* handle = nullptr);
  static void ScheduleRepeating(float delay, const TimerCallback& callback, int iterations, TimerHandle* handle = nullptr);
  // Iterations 0 repeat for ever; an interval of -1 means the delay.
  static void ScheduleRepeating(float delay, const TimerCallback& callback, int iterations, float interval,
                                TimerHandle* handle = nullptr);
  static void ScheduleWithArgument(float delay, const TimerObjectCallback& callback, const engine::Value& argument,
                                   TimerHandle* handle = nullptr);
  static void ScheduleWithArgument(float delay, const TimerObjectCallback& callback, const engine::Value& argument,
                                   int iterations, TimerHandle* handle = nullptr);
  static void ScheduleWithArgument(float delay, const TimerObjectCallback& callback, const engine::Value& argument,
                                   int iterations, float interval, TimerHandle* handle = nullptr);
  // Binds the handle to a do-nothing timer far in the future, so its elapsed time, start time and
  // pause work as a stopwatch.
  static void StartStopwatch(TimerHandle* handle);

  static void Cancel(TimerHandle* handle);
  static void CancelAll();
  static void CancelAllByMethod(std::string_view methodName);
  // Empties the active list and the pool without calling or recycling anything (inspection).
  static void ClearAll();

  static TimerStats GetStats();
  static int GetIdAt(int index);
  static std::string GetMethodInfoAt(int index);

  static void ScheduleCore(const TimerCallback& callback, const TimerObjectCallback& objectCallback,
                           const engine::Value& argument, TimerHandle* handle, int iterations, float delay,
                           float interval);

  void Awake() override;
  void Update() override;
  void OnLevelWasLoaded(int level) override;
  void OnApplicationQuit() override;

  // The scheduler's lists, for TimerEvent and TimerHandle.
  static std::vector<std::shared_ptr<TimerEvent>>& ActiveList();
  static std::deque<std::shared_ptr<TimerEvent>>& Pool();
  static engine::GameObject* SchedulerObject();
  // Takes the event out of the active list; null when it was not there.
  static std::shared_ptr<TimerEvent> TakeFromActive(const TimerEvent* event);

 private:
  static void StopwatchIdle() {}
  static void Walk();
};

}  // namespace framework
