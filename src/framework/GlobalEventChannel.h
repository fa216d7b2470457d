#pragma once
// Named events broadcast to every callback registered under the name, without a reference to the
// receivers. One channel per callback shape (one to three arguments, with or without a result);
// all share the names of GlobalEventTable. Errors are raised to the caller, never logged: an
// empty name, a null callback or reference argument, a name used with two shapes, unregistering
// under an unknown name, a required receiver that is missing, and a list changed during its send.

#include "engine/core/ArgumentNullException.h"
#include "engine/reflection/Delegate.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"
#include "framework/GlobalEventTable.h"
#include "framework/LiveTarget.h"

#include <string_view>
#include <type_traits>
#include <utility>

namespace framework {

namespace detail {

template <typename T>
struct IsNullable : std::is_pointer<T> {};
template <typename T>
struct IsNullable<engine::Ref<T>> : std::true_type {};
template <>
struct IsNullable<engine::Value> : std::true_type {};

// Reference-typed arguments are checked for null on send; value-typed ones are not.
template <typename T>
bool IsNullArgument(const T& value) {
  if constexpr (std::is_pointer_v<T>)
    return value == nullptr;
  else if constexpr (std::is_same_v<T, engine::Value>)
    return !value.HasValue();
  else if constexpr (IsNullable<T>::value)
    return !value.WasSet();
  else
    return false;
}

template <typename Signature>
class GlobalChannelCore;

template <typename R, typename... Args>
class GlobalChannelCore<R(Args...)> {
 public:
  using Callback = engine::Delegate<R(Args...)>;
  using List = GlobalEventTable::List<Callback>;

  static void Register(std::string_view name, const Callback& callback) {
    CheckName(name);
    if (callback.IsEmpty()) throw engine::ArgumentNullException(GlobalEventTable::kCallbackParameter);
    auto& table = GlobalEventTable::Callbacks();
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(std::string(name), std::make_unique<List>()).first;
    List& list = Cast(*it->second, name);
    // No duplicate check: the same callback registered twice is called twice.
    list.callbacks.push_back(callback);
    ++list.version;
  }

  static void Unregister(std::string_view name, const Callback& callback) {
    CheckName(name);
    if (callback.IsEmpty()) throw engine::ArgumentNullException(GlobalEventTable::kCallbackParameter);
    auto& table = GlobalEventTable::Callbacks();
    auto it = table.find(name);
    if (it == table.end()) throw GlobalEventTable::UnregisterError(name);
    List& list = Cast(*it->second, name);
    for (auto at = list.callbacks.begin(); at != list.callbacks.end(); ++at) {
      if (!(*at == callback)) continue;
      list.callbacks.erase(at);  // the empty list stays under the name
      ++list.version;
      return;
    }
  }

  static R Send(std::string_view name, Args... args, GlobalSendMode mode) {
    CheckName(name);
    CheckArguments(std::index_sequence_for<Args...>{}, args...);
    auto& table = GlobalEventTable::Callbacks();
    auto it = table.find(name);
    if (it == table.end()) {
      if (mode == GlobalSendMode::RequireReceiver) throw GlobalEventTable::MissingReceiverError(name);
      return Default();
    }
    // The list's place never moves: lists are held by pointer and never leave the table.
    List& list = Cast(*it->second, name);
    const uint64_t version = list.version;
    if constexpr (std::is_void_v<R>) {
      for (size_t i = 0; i < list.callbacks.size(); ++i) {
        Callback callback = list.callbacks[i];  // a copy: the callback may unregister itself
        if (HasLiveTarget(callback)) Call(callback, args...);
        CheckUnchanged(list, version);
      }
    } else {
      R result = Default();
      for (size_t i = 0; i < list.callbacks.size(); ++i) {
        Callback callback = list.callbacks[i];
        if (HasLiveTarget(callback)) result = Call(callback, args...);
        CheckUnchanged(list, version);
      }
      return result;
    }
  }

 private:
  // Out of line: inlined into the walk, g++ takes the delegate's shared count falling to zero in
  // Invoke for a use after free in the copy's destructor (-Wuse-after-free).
  [[gnu::noinline]] static R Call(const Callback& callback, Args... args) { return callback(args...); }

  static R Default() {
    if constexpr (!std::is_void_v<R>) return R{};
  }

  static void CheckName(std::string_view name) {
    if (name.empty()) throw engine::ArgumentNullException(GlobalEventTable::kEventNameParameter);
  }

  template <size_t... I>
  static void CheckArguments(std::index_sequence<I...>, const Args&... args) {
    (CheckArgument(GlobalEventTable::kArgumentParameters[I], args), ...);
  }
  template <typename T>
  static void CheckArgument(const char* parameter, const T& value) {
    if (IsNullArgument(value)) throw engine::ArgumentNullException(parameter);
  }

  static List& Cast(GlobalEventTable::ListBase& base, std::string_view name) {
    if (base.type != typeid(Callback)) GlobalEventTable::ThrowShapeError(name);
    return static_cast<List&>(base);
  }

  static void CheckUnchanged(const List& list, uint64_t version) {
    if (list.version != version)
      throw engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
  }
};

}  // namespace detail

// The callback of one channel shape: a bound method or a chain of them.
template <typename Signature>
using GlobalEventCallback = engine::Delegate<Signature>;

// GlobalEventChannel<void(engine::Object*, float)>, GlobalEventChannel<bool()>, … : one static
// channel per shape. The no-argument, no-result shape is PlainGlobalEventChannel.
template <typename Signature>
class GlobalEventChannel;

template <typename R, typename... Args>
class GlobalEventChannel<R(Args...)> {
  static_assert(sizeof...(Args) <= 3, "global events take at most three arguments");
  static_assert(sizeof...(Args) > 0 || !std::is_void_v<R>, "use PlainGlobalEventChannel");
  using Core = detail::GlobalChannelCore<R(Args...)>;

 public:
  using Callback = GlobalEventCallback<R(Args...)>;

  static void Register(std::string_view name, const Callback& callback) { Core::Register(name, callback); }
  static void Unregister(std::string_view name, const Callback& callback) { Core::Unregister(name, callback); }
  // A value-returning send answers the last callback's result, or the default when none ran.
  static R Send(std::string_view name, Args... args) { return Core::Send(name, args..., GlobalSendMode::Optional); }
  static R Send(std::string_view name, Args... args, GlobalSendMode mode) { return Core::Send(name, args..., mode); }
};

}  // namespace framework
