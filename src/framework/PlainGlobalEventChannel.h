#pragma once
// The global event channel of events with no argument and no result. It shares the names of
// GlobalEventTable with every GlobalEventChannel shape.

#include "framework/GlobalEventChannel.h"

namespace framework {

using PlainGlobalEventCallback = engine::Delegate<void()>;

class PlainGlobalEventChannel {
  using Core = detail::GlobalChannelCore<void()>;

 public:
  static void Register(std::string_view name, const PlainGlobalEventCallback& callback) {
    Core::Register(name, callback);
  }
  static void Unregister(std::string_view name, const PlainGlobalEventCallback& callback) {
    Core::Unregister(name, callback);
  }
  static void Send(std::string_view name) { Core::Send(name, GlobalSendMode::Optional); }
  static void Send(std::string_view name, GlobalSendMode mode) { Core::Send(name, mode); }
};

}  // namespace framework
