#include "framework/HubEvent.h"

#include <unordered_map>

namespace framework {
namespace {

// Filled as hub classes are constructed and kept for the process: a type's kind never changes,
// so the statics reset between tests leaves it alone.
std::unordered_map<std::type_index, EventKind>& Kinds() {
  static std::unordered_map<std::type_index, EventKind> kinds;
  return kinds;
}

}  // namespace

const EventKind* EventKinds::Find(std::type_index memberType) {
  auto it = Kinds().find(memberType);
  return it == Kinds().end() ? nullptr : &it->second;
}

void EventKinds::Add(std::type_index memberType, EventKind kind) { Kinds().emplace(memberType, kind); }

}  // namespace framework
