#pragma once
// One entry of the timer scheduler: a callback due at an engine time, called once, several times
// or for ever. Entries are pooled and reused; a handle recognises its entry by the entry's id.

#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace framework {

// A timer's call with no argument.
using TimerCallback = engine::Delegate<void()>;
// A timer's call with its one argument. The argument is an engine::Value: it carries numbers,
// texts, engine objects (as Ref) and arrays (std::vector<engine::Value>) alike, knows its type and
// has a text for log lines, which is all that a timer does with it.
using TimerObjectCallback = engine::Delegate<void(engine::Value)>;

class TimerEvent {
 public:
  static constexpr const char* kAnonymousMethodName = "(anonymous method)";
  static constexpr const char* kNoMethodDescription = "(no method)";
  static constexpr const char* kArgumentsOpen = "(";
  static constexpr const char* kArgumentsClose = ")";
  static constexpr const char* kArgumentSeparator = ", ";
  static constexpr const char* kErrorLead = "Timer event ";
  static constexpr const char* kErrorSeparator = ": ";
  static constexpr const char* kNoCallbackError = "it has no callback to call";
  static constexpr const char* kTextFormat = "#{} {}";  // id, method description
  // A callback that throws: exception type, message, method description.
  static constexpr const char* kExceptionFormat = "{}: {} [in timer {}]";

  int id = 0;  // non-zero while live; 0 cancels (CancelAll, CancelAllByMethod, scene loads)
  TimerCallback callback;
  TimerObjectCallback objectCallback;
  engine::Value argument;
  int iterations = 1;  // calls still to make; 0 repeats for ever
  float interval = -1;
  float dueTime = 0;  // engine time of the next call
  float startTime = 0;
  float lifetime = 0;  // seconds spent waiting while not paused
  bool paused = false;
  bool cancelOnLoad = true;
  // Set by a handle's cancel. A flag of its own rather than a due time of 0, which is also the due
  // time of a zero-delay timer scheduled in the first frame of a run.
  bool cancelled = false;

  bool IsCancelled() const { return id == 0 || cancelled; }

  // Called by the scheduler's walk when the entry is due or cancelled.
  void Execute();
  // Clears the entry and moves it from the active list to the pool.
  void Recycle();
  // Takes the entry out of both lists for good.
  void Destroy();
  void LogError(std::string_view message) const;

  // The callback's method name (the plain callback's when set, else the object callback's); none
  // when there is no callback or its method has no name.
  std::optional<std::string> MethodName() const;
  // "Method(argument)" for inspection and log lines.
  std::string MethodDescription() const;
  std::string ToString() const;
};

}  // namespace framework
