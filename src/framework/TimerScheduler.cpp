/*
 * Keeps timers in an active list and spent entries in a pool, both in one static state. Scheduling
 * goes through ScheduleCore, which makes the scheduler object if needed, fills a pooled or new
 * entry, appends it and binds the caller's handle. Each frame Update runs Walk, which steps down
 * the active list and executes entries that are due or cancelled. Cancelling only marks entries,
 * so the list keeps its order while callbacks run; the walk recycles them when it reaches them.
 */
#include "framework/TimerScheduler.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace framework {

LANTERN_REGISTER(TimerScheduler) {}

namespace {

struct SchedulerState {
  engine::Ref<engine::GameObject> schedulerObject;
  std::vector<std::shared_ptr<TimerEvent>> active;
  std::deque<std::shared_ptr<TimerEvent>> pool;
  // Raised before use, so the first timer gets 1 and 0 stays free to mean cancelled or unbound.
  int idCounter = 0;
  int visitedThisFrame = 0;
  // Persists between frames: a pass that visits more than the frame's share goes on next frame.
  int walkIndex = 0;
  // Keeps ScheduleCore from making a new scheduler object while the application shuts down.
  bool quitting = false;
  TimerCallback stopwatchCallback;
};

SchedulerState& S() {
  static SchedulerState state;
  return state;
}

}  // namespace

LANTERN_STATIC_RESET(TimerScheduler) { S() = SchedulerState{}; }

std::vector<std::shared_ptr<TimerEvent>>& TimerScheduler::ActiveList() { return S().active; }
std::deque<std::shared_ptr<TimerEvent>>& TimerScheduler::Pool() { return S().pool; }
engine::GameObject* TimerScheduler::SchedulerObject() { return S().schedulerObject.get(); }

std::shared_ptr<TimerEvent> TimerScheduler::TakeFromActive(const TimerEvent* event) {
  auto& s = S();
  auto& active = s.active;
  // The walk recycles the event it stands on: look there before searching.
  auto at = active.end();
  if (s.walkIndex >= 0 && s.walkIndex < static_cast<int>(active.size()) &&
      active[static_cast<size_t>(s.walkIndex)].get() == event)
    at = active.begin() + s.walkIndex;
  else
    at = std::find_if(active.begin(), active.end(), [event](const auto& e) { return e.get() == event; });
  if (at == active.end()) return nullptr;
  // Moved out before the erase, so the returned pointer keeps the entry alive while Recycle or
  // Destroy is still running on it.
  std::shared_ptr<TimerEvent> taken = std::move(*at);
  active.erase(at);
  return taken;
}

void TimerScheduler::Schedule(float delay, const TimerCallback& callback, TimerHandle* handle) {
  ScheduleCore(callback, {}, {}, handle, 1, delay, -1);
}

void TimerScheduler::ScheduleRepeating(float delay, const TimerCallback& callback, int iterations, TimerHandle* handle) {
  ScheduleCore(callback, {}, {}, handle, iterations, delay, -1);
}

void TimerScheduler::ScheduleRepeating(float delay, const TimerCallback& callback, int iterations, float interval,
                                       TimerHandle* handle) {
  ScheduleCore(callback, {}, {}, handle, iterations, delay, interval);
}

void TimerScheduler::ScheduleWithArgument(float delay, const TimerObjectCallback& callback,
                                          const engine::Value& argument, TimerHandle* handle) {
  ScheduleCore({}, callback, argument, handle, 1, delay, -1);
}

void TimerScheduler::ScheduleWithArgument(float delay, const TimerObjectCallback& callback,
                                          const engine::Value& argument, int iterations, TimerHandle* handle) {
  ScheduleCore({}, callback, argument, handle, iterations, delay, -1);
}

void TimerScheduler::ScheduleWithArgument(float delay, const TimerObjectCallback& callback,
                                          const engine::Value& argument, int iterations, float interval,
                                          TimerHandle* handle) {
  ScheduleCore({}, callback, argument, handle, iterations, delay, interval);
}

void TimerScheduler::StartStopwatch(TimerHandle* handle) {
  auto& s = S();
  // ScheduleCore refuses an empty callback, so the stopwatch carries one that does nothing. The
  // timer only has to stay listed: Walk adds to its lifetime, which the handle reads as Elapsed.
  if (s.stopwatchCallback.IsEmpty()) s.stopwatchCallback = TimerCallback::Function(&StopwatchIdle, kStopwatchMethodName);
  ScheduleCore(s.stopwatchCallback, {}, {}, handle, 1, kStopwatchSeconds, -1);
}

void TimerScheduler::ScheduleCore(const TimerCallback& callback, const TimerObjectCallback& objectCallback,
                                  const engine::Value& argument, TimerHandle* handle, int iterations, float delay,
                                  float interval) {
  auto& s = S();
  if (callback.IsEmpty() && objectCallback.IsEmpty()) {
    engine::Debug::LogError(kNoCallbackError);
    return;
  }
  if (!s.schedulerObject) {
    // Dropped without a log line; the caller's handle keeps whatever it was bound to.
    if (s.quitting) return;
    auto* go = engine::GameObject::Create(kObjectName);
    // Stored before the component is added, so that its Awake knows it is the real one.
    s.schedulerObject = go;
    go->AddComponent<TimerScheduler>();
    engine::Object::DontDestroyOnLoad(go);
  }

  // The delay is clamped first because the interval may copy it: a delay of -3 with an interval of
  // -1 gives 0 for both, while an interval of -0.5 becomes 0 whatever the delay.
  delay = std::max(0.0f, delay);
  iterations = std::max(0, iterations);
  interval = interval == -1.0f ? delay : std::max(0.0f, interval);

  std::shared_ptr<TimerEvent> event;
  if (!s.pool.empty()) {
    event = std::move(s.pool.front());
    s.pool.pop_front();
  } else {
    event = std::make_shared<TimerEvent>();
  }
  // A new id on each use makes handles to the entry's earlier timer inactive.
  event->id = ++s.idCounter;
  // The plain callback wins if both are given. The field not set here is already empty, as Recycle
  // cleared it.
  if (!callback.IsEmpty()) {
    event->callback = callback;
  } else {
    event->objectCallback = objectCallback;
    event->argument = argument;
  }
  float now = engine::Time::time();
  event->startTime = now;
  event->dueTime = now + delay;
  event->iterations = iterations;
  event->interval = interval;
  event->lifetime = 0;
  event->paused = false;
  event->cancelled = false;
  s.active.push_back(event);

  // The entry must be listed by now, since SetId looks it up by id. SetId with a new id only
  // rebinds and would leave the old timer running, hence the cancel before it.
  if (handle != nullptr) {
    // Scheduling through a handle that holds a pending timer replaces that timer.
    if (handle->Active()) handle->Cancel();
    handle->SetId(event->id);
  }
}

void TimerScheduler::Cancel(TimerHandle* handle) {
  if (handle == nullptr || !handle->Active()) return;
  handle->SetId(0);
}

void TimerScheduler::CancelAll() {
  auto& active = S().active;
  // Zeroing the id makes every handle to the entry inactive at once. Erasing here instead would
  // shift the list under a walk whose callback made this call.
  for (size_t i = active.size(); i-- > 0;) active[i]->id = 0;
}

void TimerScheduler::CancelAllByMethod(std::string_view methodName) {
  auto& active = S().active;
  for (size_t i = active.size(); i-- > 0;) {
    auto name = active[i]->MethodName();
    // Compares the name as MethodName reports it, so kAnonymousMethodName cancels all the
    // anonymous callbacks together; timers without a name don't match.
    if (name && *name == methodName) active[i]->id = 0;
  }
}

void TimerScheduler::ClearAll() {
  // The walk index is left alone: Walk returns while the list is empty and later pulls an index
  // past the end back to the last entry.
  S().active.clear();
  S().pool.clear();
}

TimerStats TimerScheduler::GetStats() {
  TimerStats stats;
  stats.active = static_cast<int>(S().active.size());
  stats.pooled = static_cast<int>(S().pool.size());
  stats.created = stats.active + stats.pooled;
  return stats;
}

int TimerScheduler::GetIdAt(int index) {
  auto& active = S().active;
  // A result of 0 can also come from a valid index, when the entry has been cancelled by id but
  // not yet recycled.
  if (index < 0 || index >= static_cast<int>(active.size())) return 0;
  return active[static_cast<size_t>(index)]->id;
}

std::string TimerScheduler::GetMethodInfoAt(int index) {
  auto& active = S().active;
  if (index < 0 || index >= static_cast<int>(active.size())) return kIndexOutOfRangeText;
  return active[static_cast<size_t>(index)]->MethodDescription();
}

void TimerScheduler::Awake() {
  // Only the scheduler made by ScheduleCore may run; one placed in a scene by hand removes itself.
  if (!engine::Application::isPlaying() || gameObject() != S().schedulerObject.get()) Destroy(this);
}

void TimerScheduler::Update() {
  // A scheduler that removed itself in Awake lives until the end of the frame: it must not walk.
  if (gameObject() != S().schedulerObject.get()) return;
  Walk();
}

// From the end of the list towards its start, the pass picking up where the last frame left it.
// Events appended since the pass began lie above the walk index, so none is called in the frame
// that scheduled it.
void TimerScheduler::Walk() {
  auto& s = S();
  s.visitedThisFrame = 0;
  for (;;) {
    if (s.active.empty()) return;
    // With 1200 timers the frames cover indices 1199 to 700, 699 to 200 and 199 to 0, so a due
    // timer may wait until the third frame.
    if (s.visitedThisFrame >= kMaxEventsPerFrame) return;
    // The pass is over. Returning here, instead of going on from the new index, keeps a timer with
    // interval 0 from being called again and again in one frame.
    if (s.walkIndex < 0) {
      s.walkIndex = static_cast<int>(s.active.size()) - 1;
      return;
    }
    if (s.walkIndex >= static_cast<int>(s.active.size())) s.walkIndex = static_cast<int>(s.active.size()) - 1;

    // Held while it runs: its callback may cancel, recycle or clear.
    std::shared_ptr<TimerEvent> event = s.active[static_cast<size_t>(s.walkIndex)];
    float now = engine::Time::time();
    // Cancelled entries go to Execute before they are due, so that it can recycle them. A paused
    // entry's due time moves along with the clock: due at 10 and paused for 3 s, it fires at 13.
    if (now >= event->dueTime || event->IsCancelled())
      event->Execute();
    else if (event->paused)
      event->dueTime += engine::Time::deltaTime();
    else
      event->lifetime += engine::Time::deltaTime();

    ++s.visitedThisFrame;
    // Right whether or not the entry was removed: with A, B, C and the index on B, recycling B
    // moves C, already visited, to index 1, and the walk goes on with A at 0.
    --s.walkIndex;
  }
}

void TimerScheduler::OnLevelWasLoaded(int) {
  auto& active = S().active;
  // Only the id is zeroed; the entries stay listed until the walk recycles them.
  for (size_t i = active.size(); i-- > 0;)
    if (active[i]->cancelOnLoad) active[i]->id = 0;
}

void TimerScheduler::OnApplicationQuit() { S().quitting = true; }

}  // namespace framework
