#pragma once
// Named events delivered to the callback that some component registered for one target object
// (usually a transform or a component of the receiver): a sender needs the target and the name,
// not the receiver. A send reaches at most one stored entry, which may be a chain, so value
// sends also serve as queries; SendUpwards goes on from a component to its transform and the
// transforms above it. One static channel per callback shape; all share TargetEventCore.

#include "engine/core/CallStack.h"
#include "engine/core/Component.h"
#include "engine/reflection/Delegate.h"
#include "engine/core/Object.h"
#include "framework/TargetEventCore.h"
#include "framework/TargetEventOptions.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace framework {

template <typename Signature>
class TargetEventChannel;

// TargetEventChannel<void(engine::Vector3)>, TargetEventChannel<bool(engine::Object*, int)>, …
template <typename R, typename... Args>
class TargetEventChannel<R(Args...)> {
  static_assert(sizeof...(Args) <= 3, "target events take at most three arguments");
  using Stored = StoredTargetCallbackOf<R(Args...)>;

 public:
  using Callback = engine::Delegate<R(Args...)>;
  static constexpr TargetEventKind kKind =
      static_cast<TargetEventKind>(static_cast<int>(sizeof...(Args)) + (std::is_void_v<R> ? 0 : 4));

  static void Register(const engine::Object* target, std::string_view name, const Callback& callback) {
    engine::CallScope scope(kClassName, "Register");
    TargetEventCore::Register(target, name, Wrap(callback), kKind);
  }

  static void Unregister(const engine::Object* target, std::string_view name, const Callback& callback) {
    engine::CallScope scope(kClassName, "Unregister");
    const std::unique_ptr<Stored> stored = Wrap(callback);
    TargetEventCore::Unregister(target, name, stored.get());
  }

  // Every registration under the target, of every kind.
  static void UnregisterAll(const engine::Object* target) {
    engine::CallScope scope(kClassName, "UnregisterAll");
    TargetEventCore::Unregister(target, {}, nullptr);
  }

  // Drops what the component registered under itself and its members of its transform's chains.
  static void UnregisterTarget(const engine::Component* component)
    requires(sizeof...(Args) == 0)
  {
    engine::CallScope scope(kClassName, "UnregisterTarget");
    TargetEventCore::UnregisterTarget(component);
  }

  // The callback's result, or the result type's default when no callback ran.
  static R Send(const engine::Object* target, std::string_view name, Args... args, TargetEventOptions options) {
    engine::CallScope scope(kClassName, "Send");
    return Deliver(target, name, false, options, args...);
  }

  // Also: SendToAncestors.
  static R SendUpwards(const engine::Object* target, std::string_view name, Args... args,
                       TargetEventOptions options) {
    engine::CallScope scope(kClassName, "SendUpwards");
    return Deliver(target, name, true, options, args...);
  }

 private:
  static constexpr const char* kClassName = "TargetEventChannel";

  static std::unique_ptr<Stored> Wrap(const Callback& callback) {
    if (callback.IsEmpty()) return nullptr;
    return std::make_unique<Stored>(callback);
  }

  static R Deliver(const engine::Object* target, std::string_view name, bool upwards, TargetEventOptions options,
                   Args... args) {
    std::string current(name);
    for (;;) {
      StoredTargetCallback* found = TargetEventCore::FindReceiver(target, current, upwards, kKind, options);
      if (found == nullptr) break;
      if (found->type() == typeid(Callback)) {
        // A copy: the callback may unregister itself, which frees what the table held.
        const Callback callback = static_cast<Stored*>(found)->callback();
        try {
          return Call(callback, args...);
        } catch (...) {
          // The receiver's error is dropped, not logged; the suffixed name may still answer.
        }
      }
      current += TargetEventCore::kNameSuffix;
    }
    TargetEventCore::ReportMissingReceiver(current, options);
    if constexpr (!std::is_void_v<R>) return R{};
  }

  // Out of line for the same reason as the global channels' call: g++ otherwise takes the copy's
  // shared count falling to zero for a use after free (-Wuse-after-free).
  [[gnu::noinline]] static R Call(const Callback& callback, Args... args) { return callback(args...); }
};

}  // namespace framework
