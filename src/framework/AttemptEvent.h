#pragma once
// An attempt asks the one component responsible whether something may be done (fire, reload,
// switch weapon) and gets its yes or no. Exactly one handler answers: the last one bound. Nobody
// bound answers yes, so an attempt that nothing guards goes ahead.

#include "engine/core/Debug.h"
#include "engine/reflection/Delegate.h"
#include "framework/EventBase.h"
#include "engine/math/Vector3.h"
#include "framework/HandlerPrefix.h"

#include <string>
#include <string_view>
#include <utility>

namespace framework {

using AttemptCallback = engine::Delegate<bool()>;
template <typename T>
using TypedAttemptCallback = engine::Delegate<bool(T)>;

class AttemptEvent : public EventBase {
 public:
  explicit AttemptEvent(std::string name) : EventBase(std::move(name)) { BuildHandlerTable(); }

  // The one answer; raise it as attempt.Try().
  AttemptCallback Try;

  // Replaces the current handler without a word.
  void Register(engine::Object* target, std::string_view methodName, int variant) override {
    SetHandler(target, variant, methodName);
  }
  // Puts the default back, whoever the current handler belongs to.
  void Unregister(engine::Object*) override { SetDefaultHandler(0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Try, "Try", SlotKind::Single, DefaultConditionHandler());
    AddPrefix(HandlerPrefix::kAttempt, 0);
  }

 protected:
  AttemptEvent(std::string name, const engine::ValueType& argumentType) : EventBase(std::move(name), argumentType) {
    BuildHandlerTable();
  }
};

// An attempt that passes one value to its handler. A second handler still replaces the first but
// is reported, since two owners of one attempt are usually a set-up mistake.
template <typename T>
class TypedAttemptEvent : public AttemptEvent {
 public:
  static constexpr const char* kReplacedLead = "Attempt '";
  static constexpr const char* kReplacedTail = "' already has a handler; the new one replaces it";

  explicit TypedAttemptEvent(std::string name) : AttemptEvent(std::move(name), engine::ValueTypeOf<T>()) {
    BuildHandlerTable();
  }

  TypedAttemptCallback<T> Try;

  void Register(engine::Object* target, std::string_view methodName, int variant) override {
    if (Try.MethodName() != kDefaultAttemptName)
      engine::Debug::LogWarning(std::string(kReplacedLead) + Name() + kReplacedTail);
    if (methodName.empty()) return;
    SetHandler(target, variant, methodName);
  }
  void Unregister(engine::Object*) override { SetDefaultHandler(0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Try, "Try", SlotKind::Single, DefaultHandlerFor<bool(T)>(kDefaultAttemptName));
    AddPrefix(HandlerPrefix::kAttempt, 0);
  }

 protected:
  std::vector<DefaultMethod> DefaultMethods() const override { return DefaultMethodsFor<T>(); }
};

// The attempts the game's hubs hold are compiled once (EventKinds.cpp), not in every file that
// makes a hub.
extern template class TypedAttemptEvent<engine::Value>;

}  // namespace framework
