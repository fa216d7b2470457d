#pragma once
// A message tells every listener that something happened (a landing, a push, a stop), with or
// without one value: every handler runs, in the order they were bound. A result message's
// handlers also answer, and the caller gets the last one's answer.

#include "engine/reflection/Delegate.h"
#include "framework/EventBase.h"
#include "engine/math/Vector3.h"
#include "framework/HandlerPrefix.h"

#include <string>
#include <string_view>
#include <utility>

namespace framework {

using MessageCallback = engine::Delegate<void()>;
template <typename T>
using MessageEventSender = engine::Delegate<void(T)>;
template <typename T, typename R>
using ResultMessageSender = engine::Delegate<R(T)>;

class MessageEvent : public EventBase {
 public:
  explicit MessageEvent(std::string name) : EventBase(std::move(name)) { BuildHandlerTable(); }

  // Every listener, in bind order; raise it as message.Send().
  MessageCallback Send;

  void Register(engine::Object* target, std::string_view methodName, int variant) override {
    AddHandler(target, variant, methodName);
  }
  void Unregister(engine::Object* target) override { RemoveHandlersOf(target, 0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Send, "Send", SlotKind::List, DefaultCallbackHandler());
    AddPrefix(HandlerPrefix::kMessage, 0);
  }

 protected:
  MessageEvent(std::string name, const engine::ValueType& argumentType,
               const engine::ValueType& resultType = engine::ValueTypeOf<void>())
      : EventBase(std::move(name), argumentType, resultType) {
    BuildHandlerTable();
  }
};

template <typename T>
class TypedMessageEvent : public MessageEvent {
 public:
  explicit TypedMessageEvent(std::string name) : MessageEvent(std::move(name), engine::ValueTypeOf<T>()) {
    BuildHandlerTable();
  }

  MessageEventSender<T> Send;

  void Register(engine::Object* target, std::string_view methodName, int variant) override {
    if (!methodName.empty()) AddHandler(target, variant, methodName);
  }
  void Unregister(engine::Object* target) override { RemoveHandlersOf(target, 0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Send, "Send", SlotKind::List, DefaultHandlerFor<void(T)>(kDefaultMessageName));
    AddPrefix(HandlerPrefix::kMessage, 0);
  }

 protected:
  std::vector<DefaultMethod> DefaultMethods() const override { return DefaultMethodsFor<T>(); }
};

// With nobody listening, the answer is R's zero (false, 0, null).
template <typename T, typename R>
class ResultMessageEvent : public MessageEvent {
 public:
  explicit ResultMessageEvent(std::string name)
      : MessageEvent(std::move(name), engine::ValueTypeOf<T>(), engine::ValueTypeOf<R>()) {
    BuildHandlerTable();
  }

  ResultMessageSender<T, R> Send;

  void Register(engine::Object* target, std::string_view methodName, int variant) override {
    if (!methodName.empty()) AddHandler(target, variant, methodName);
  }
  void Unregister(engine::Object* target) override { RemoveHandlersOf(target, 0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Send, "Send", SlotKind::List, DefaultHandlerFor<R(T)>(kDefaultResultName));
    AddPrefix(HandlerPrefix::kMessage, 0);
  }

 protected:
  std::vector<DefaultMethod> DefaultMethods() const override { return DefaultMethodsFor<T, R>(); }
};

// The messages the game's hubs hold are compiled once (EventKinds.cpp), not in every file that
// makes a hub.
extern template class TypedMessageEvent<float>;
extern template class TypedMessageEvent<engine::Vector3>;
extern template class TypedMessageEvent<engine::Value>;
extern template class ResultMessageEvent<std::string, bool>;

}  // namespace framework
