/*
 * Reads and changes one scheduled timer through a shared pointer and the id it was bound with.
 * SetId makes the binding by searching the scheduler's active list, and copies the call count and
 * due time as they stand at that moment. The accessors check Active before they touch the entry.
 * Cancelling only marks the entry; the scheduler's walk recycles it on a later visit.
 */
#include "framework/TimerHandle.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/TimerEvent.h"
#include "framework/TimerScheduler.h"

#include <fmt/core.h>

namespace framework {

// Recycling sets the entry's id to 0 and reuse gives it a new one, so a handle bound as 7 stays
// inactive when the same entry comes back as 12.
bool TimerHandle::Active() const { return event_ != nullptr && id_ != 0 && id_ == event_->id; }

void TimerHandle::Cancel() {
  if (Active()) TimerScheduler::Cancel(this);
}

void TimerHandle::Execute() {
  // The walk tests the due time before the pause flag, so this fires a paused timer too.
  if (Active()) event_->dueTime = engine::Time::time();
}

bool TimerHandle::Paused() const { return Active() && event_->paused; }

void TimerHandle::SetPaused(bool paused) {
  if (Active()) event_->paused = paused;
}

float TimerHandle::TimeOfInitiation() const { return Active() ? event_->startTime : 0; }
float TimerHandle::TimeOfFirstIteration() const { return Active() ? first_due_time_ : 0; }
float TimerHandle::TimeOfNextIteration() const { return Active() ? event_->dueTime : 0; }
float TimerHandle::TimeUntilNextIteration() const { return Active() ? event_->dueTime - engine::Time::time() : 0; }

float TimerHandle::DurationLeft() const {
  if (!Active()) return 0;
  // With 2 s to the next call, an interval of 5 s and 3 calls left: 2 + 5 * 2 = 12 s.
  return TimeUntilNextIteration() + event_->interval * static_cast<float>(event_->iterations - 1);
}

float TimerHandle::TimeOfLastIteration() const { return Active() ? engine::Time::time() + DurationLeft() : 0; }
float TimerHandle::Interval() const { return Active() ? event_->interval : 0; }

float TimerHandle::Delay() const {
  // Inactive, the start time reads 0 and this is the stored first due time to three decimals.
  return engine::Mathf::Round((first_due_time_ - TimeOfInitiation()) * 1000.0f) / 1000.0f;
}

float TimerHandle::DurationTotal() const {
  if (!Active()) return 0;
  // Two and more, not one and more: a single call lasts exactly its delay.
  if (start_iterations_ >= 2) return Delay() + static_cast<float>(start_iterations_) * Interval();
  return Delay();
}

float TimerHandle::Elapsed() const { return Active() ? event_->lifetime : 0; }
int TimerHandle::IterationsLeft() const { return Active() ? event_->iterations : 0; }

void TimerHandle::SetId(int id) {
  if (id == 0) {
    id_ = 0;
    // The event keeps its id: other handles bound to it stay active until it is recycled.
    if (event_ != nullptr) event_->cancelled = true;
    return;
  }
  id_ = id;
  // Dropped before the search, so a failed bind leaves the handle inactive instead of on its old
  // entry.
  event_ = nullptr;
  const auto& active = TimerScheduler::ActiveList();
  // From the end, because ScheduleCore binds a handle right after appending its entry there.
  for (size_t i = active.size(); i-- > 0;) {
    if (active[i]->id != id) continue;
    event_ = active[i];
    start_iterations_ = event_->iterations;
    first_due_time_ = event_->dueTime;
    return;
  }
  engine::Debug::LogError(fmt::format("{}{}{}{}{}", kBindLead, ToString(), kBindMiddle, id, kBindTail));
}

std::string TimerHandle::MethodName() const { return Active() ? event_->MethodName().value_or("") : std::string(); }
std::string TimerHandle::MethodDescription() const { return Active() ? event_->MethodDescription() : std::string(); }

bool TimerHandle::CancelOnLoad() const { return Active() ? event_->cancelOnLoad : true; }

void TimerHandle::SetCancelOnLoad(bool cancel) {
  if (!Active()) {
    engine::Debug::LogWarning(fmt::format("{}{}{}", kCancelOnLoadLead, ToString(), kCancelOnLoadTail));
    return;
  }
  event_->cancelOnLoad = cancel;
}

std::string TimerHandle::ToString() const { return fmt::format(fmt::runtime(kTextFormat), id_); }

}  // namespace framework
