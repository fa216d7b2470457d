#pragma once
// The caller's handle to one timer of the scheduler: asks whether it is pending, cancels it, makes
// it fire on the next visit, pauses it and reads its times. A handle that is not bound to a live
// timer answers neutral values and changes nothing.

#include <memory>
#include <string>

namespace framework {

class TimerEvent;

class TimerHandle {
 public:
  static constexpr const char* kCancelOnLoadLead = "Can't set CancelOnLoad through ";
  static constexpr const char* kCancelOnLoadTail = ": it has no active timer";
  static constexpr const char* kBindLead = "Can't bind ";
  static constexpr const char* kBindMiddle = " to timer id ";
  static constexpr const char* kBindTail = ": no active timer has that id";
  static constexpr const char* kTextFormat = "TimerHandle (id {})";

  TimerHandle() = default;

  // Bound to an event whose id is still the one it was bound with.
  bool Active() const;
  void Cancel();
  // Makes the timer due now, so that it fires on the scheduler's next visit.
  void Execute();
  bool Paused() const;
  void SetPaused(bool paused);

  float TimeOfInitiation() const;
  float TimeOfFirstIteration() const;
  float TimeOfNextIteration() const;
  float TimeUntilNextIteration() const;
  float DurationLeft() const;
  float TimeOfLastIteration() const;
  float Interval() const;
  // The delay the timer was scheduled with, to the nearest thousandth (halves to even).
  float Delay() const;
  float DurationTotal() const;
  float Elapsed() const;
  int IterationsTotal() const { return start_iterations_; }
  int IterationsLeft() const;

  int Id() const { return id_; }
  // 0 cancels the bound timer; another value binds the handle to the active timer of that id.
  void SetId(int id);

  std::string MethodName() const;
  std::string MethodDescription() const;
  bool CancelOnLoad() const;
  void SetCancelOnLoad(bool cancel);

  std::string ToString() const;

 private:
  // Shared with the scheduler's lists, so a recycled or cleared event is never freed under us.
  std::shared_ptr<TimerEvent> event_;
  int id_ = 0;
  int start_iterations_ = 1;
  float first_due_time_ = 0;
};

}  // namespace framework
