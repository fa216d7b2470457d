#pragma once
// A debugging aid: the text of a hub's events of some kinds with the handlers bound to each slot.
// Nothing in the game calls it.

#include "framework/EventHub.h"

#include <string>
#include <vector>

namespace framework {

class HubEventReport {
 public:
  // The kind names a report can ask for; an event belongs to a kind when its class's text holds
  // the name.
  static constexpr const char* kMessage = "Message";
  static constexpr const char* kAttempt = "Attempt";
  static constexpr const char* kValue = "Property";
  static constexpr const char* kActivity = "Activity";

  static constexpr const char* kHeadingLead = "=== ";
  static constexpr const char* kHeadingTail = " events ===\n";
  static constexpr const char* kEventLead = "Event ";
  static constexpr const char* kSlotLead = "  ";
  static constexpr const char* kFewSeparator = ": ";   // up to two handlers
  static constexpr const char* kManySeparator = ":\n"; // three or more, one indented line each
  static constexpr const char* kIndent = "    ";
  static constexpr const char* kHandlerLead = "-> ";
  static constexpr const char* kTargetSeparator = ".";
  static constexpr const char* kMissingTarget = "null";
  // Handlers whose method name holds this (the framework's default handlers) are left out.
  static constexpr const char* kHiddenMarker = "Default";

  // Unknown kind names are ignored; a heading per kind when two or more are asked for.
  static std::string Build(const EventHub& hub, const std::vector<std::string>& kinds);
};

}  // namespace framework
