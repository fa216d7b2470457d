/*
 * Keeps the reset functions in one list, sorted as they arrive, so a reset is a plain pass from
 * front to back.
 */
#include "engine/core/Statics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Entry {
  std::string owner;
  std::function<void()> reset;
  int priority;
};

// Built on first use, since registrations run during static initialisation, whose order across
// source files is not fixed.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void Statics::Register(std::string_view owner, std::function<void()> reset, int priority) {
  auto& entries = Entries();
  Entry e{std::string(owner), std::move(reset), priority};
  // Lands after equal priorities, which keeps registration order: a new 0 among -200, 0, 5 goes
  // just before the 5.
  auto at = std::upper_bound(entries.begin(), entries.end(), priority,
                             [](int p, const Entry& x) { return p < x.priority; });
  entries.insert(at, std::move(e));
}

void Statics::ResetAll() {
  for (auto& e : Entries()) e.reset();
}

}  // namespace engine
