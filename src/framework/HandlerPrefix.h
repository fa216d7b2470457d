#pragma once
// The handler-name prefixes by which an event hub binds a component's methods to its events: a
// method named prefix + event name handles that event (OnStart_Jump handles Jump's start). Each
// prefix ends with an underscore at index 4 or later, and it is the first underscore from index 4
// on: the hub cuts a method name there to learn which slot of the event the method fills.

namespace framework {

struct HandlerPrefix {
  static constexpr const char* kMessage = "OnMessage_";         // messages: every listener
  static constexpr const char* kStartCondition = "CanStart_";   // activities: may it start?
  static constexpr const char* kStopCondition = "CanStop_";     // activities: may it stop?
  static constexpr const char* kStart = "OnStart_";             // activities: it started
  static constexpr const char* kStop = "OnStop_";               // activities: it stopped
  static constexpr const char* kAttempt = "OnAttempt_";         // attempts: the one answer
  static constexpr const char* kGet = "OnGet_";                 // values: the getter
  static constexpr const char* kSet = "OnSet_";                 // values: the setter
  static constexpr const char* kFailStart = "OnFailStart_";     // activities: a start was refused
  static constexpr const char* kFailStop = "OnFailStop_";       // activities: a stop was refused

  // A method whose name contains this is never bound, whatever its prefix.
  static constexpr const char* kExclusionMarker = "_Unbound";
};

}  // namespace framework
