/*
 * Holds the one callback table, built on first use, and words the channels' errors. Two errors are
 * returned for the caller to throw, while the shape error is thrown here.
 */
#include "framework/GlobalEventTable.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Statics.h"

#include <fmt/core.h>

namespace framework {

GlobalEventTable::Table& GlobalEventTable::Callbacks() {
  static Table table;
  return table;
}

// Nothing in the game clears the table; tests start from an empty one.
LANTERN_STATIC_RESET(GlobalEventTable) { GlobalEventTable::Callbacks().clear(); }

GlobalEventUnregisterException GlobalEventTable::UnregisterError(std::string_view name) {
  // fmt::runtime moves the format check to run time, so a placeholder without an argument would
  // throw fmt::format_error.
  return GlobalEventUnregisterException(fmt::format(fmt::runtime(kUnregisterErrorFormat), name));
}

GlobalEventMissingReceiverException GlobalEventTable::MissingReceiverError(std::string_view name) {
  return GlobalEventMissingReceiverException(fmt::format(fmt::runtime(kMissingReceiverFormat), name));
}

void GlobalEventTable::ThrowShapeError(std::string_view name) {
  throw engine::InvalidCastException(fmt::format(fmt::runtime(kShapeErrorFormat), name));
}

}  // namespace framework
