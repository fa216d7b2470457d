#pragma once
// The one table of names shared by every global event channel: a name belongs to one callback
// shape at a time, and its callback list, once made, stays for the rest of the run. Also the
// channels' send mode and their two error types.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace framework {

// An integer as on the platform: RequireReceiver (1) makes a send to a name without a list an
// error; any other value lets it do nothing.
enum class GlobalSendMode : int { Optional = 0, RequireReceiver = 1 };

struct GlobalEventUnregisterException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct GlobalEventMissingReceiverException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class GlobalEventTable {
 public:
  static constexpr const char* kUnregisterErrorFormat =
      "Can't unregister from the global event '{}': nothing was ever registered under that name";
  static constexpr const char* kMissingReceiverFormat = "The global event '{}' has no receiver";
  static constexpr const char* kShapeErrorFormat = "The global event '{}' is registered with another callback shape";
  static constexpr const char* kEventNameParameter = "eventName";
  static constexpr const char* kCallbackParameter = "callback";
  static constexpr const char* kArgumentParameters[3] = {"arg1", "arg2", "arg3"};

  // The callbacks of one name, all of the callback type of the channel that made the list.
  struct ListBase {
    explicit ListBase(std::type_index t) : type(t) {}
    virtual ~ListBase() = default;
    std::type_index type;
    uint64_t version = 0;  // moves on every change, so a send can tell it was changed under it
  };
  template <typename Callback>
  struct List : ListBase {
    List() : ListBase(typeid(Callback)) {}
    std::vector<Callback> callbacks;
  };

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, std::unique_ptr<ListBase>, NameHash, std::equal_to<>>;

  static Table& Callbacks();

  static GlobalEventUnregisterException UnregisterError(std::string_view name);
  static GlobalEventMissingReceiverException MissingReceiverError(std::string_view name);
  [[noreturn]] static void ThrowShapeError(std::string_view name);
};

}  // namespace framework
