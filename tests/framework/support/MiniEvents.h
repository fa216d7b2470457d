/*
 * Gives events whose delegates are wired into the handler table that EventBase keeps. A
 * constructor passes the name up and then builds the table: clear it, add a slot per delegate,
 * then map method prefixes to slot numbers, which count the AddSlot calls from 0. Register later
 * passes such a number on as its variant, so the AddSlot order, the prefix numbers and the numbers
 * in Unregister have to agree. List slots gather handlers and drop those of one target; single
 * slots hold one handler, and unregistering puts the default back.
 */
#pragma once
// The smallest event kinds of each shape, for tests of the hub, the report and the binding rules:
// an activity's six lists, a message list (plain and typed), an attempt's one answer, a value's
// getter and setter.

#include "framework/EventBase.h"
#include "framework/HandlerPrefix.h"

#include <string>

namespace mini_events {

using framework::EventBase;
using framework::HandlerPrefix;
using framework::SlotKind;

class MiniActivity : public EventBase {
 public:
  // The table is built here and not in EventBase, because a virtual call from a base constructor
  // would not reach this override. The delegates are already constructed when the body runs, so
  // AddSlot can take them.
  explicit MiniActivity(std::string name) : EventBase(std::move(name)) { BuildHandlerTable(); }

  engine::Delegate<void()> StartCallbacks, StopCallbacks, FailStartCallbacks, FailStopCallbacks;
  engine::Delegate<bool()> StartConditions, StopConditions;

  void Register(engine::Object* target, std::string_view method, int variant) override {
    AddHandler(target, variant, method);
  }
  void Unregister(engine::Object* target) override {
    // Covers slots 0 to 5, one per AddSlot call below; handlers in a seventh slot would stay
    // behind unless this bound grew with it.
    for (int v = 0; v < 6; ++v) RemoveHandlersOf(target, v);
  }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    // Slot numbers follow this order, not that of the declarations above: StartConditions is
    // declared fifth but becomes slot 2, the number its prefix maps to.
    AddSlot(StartCallbacks, "StartCallbacks", SlotKind::List, DefaultCallbackHandler());
    AddSlot(StopCallbacks, "StopCallbacks", SlotKind::List, DefaultCallbackHandler());
    AddSlot(StartConditions, "StartConditions", SlotKind::List, DefaultConditionHandler());
    AddSlot(StopConditions, "StopConditions", SlotKind::List, DefaultConditionHandler());
    AddSlot(FailStartCallbacks, "FailStartCallbacks", SlotKind::List, DefaultCallbackHandler());
    AddSlot(FailStopCallbacks, "FailStopCallbacks", SlotKind::List, DefaultCallbackHandler());
    AddPrefix(HandlerPrefix::kStart, 0);
    AddPrefix(HandlerPrefix::kStop, 1);
    AddPrefix(HandlerPrefix::kStartCondition, 2);
    AddPrefix(HandlerPrefix::kStopCondition, 3);
    AddPrefix(HandlerPrefix::kFailStart, 4);
    AddPrefix(HandlerPrefix::kFailStop, 5);
  }
};

class MiniMessage : public EventBase {
 public:
  explicit MiniMessage(std::string name) : EventBase(std::move(name)) { BuildHandlerTable(); }
  engine::Delegate<void()> Send;
  void Register(engine::Object* target, std::string_view method, int variant) override {
    AddHandler(target, variant, method);
  }
  void Unregister(engine::Object* target) override { RemoveHandlersOf(target, 0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Send, "Send", SlotKind::List, DefaultCallbackHandler());
    AddPrefix(HandlerPrefix::kMessage, 0);
  }
};

template <typename T>
class MiniTypedMessage : public EventBase {
 public:
  explicit MiniTypedMessage(std::string name) : EventBase(std::move(name), engine::ValueTypeOf<T>()) {
    BuildHandlerTable();
  }
  engine::Delegate<void(T)> Send;
  void Register(engine::Object* target, std::string_view method, int variant) override {
    AddHandler(target, variant, method);
  }
  void Unregister(engine::Object* target) override { RemoveHandlersOf(target, 0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    // The default has to fit the delegate's signature, so it is made for void(T) instead of taking
    // the argumentless one that MiniMessage uses.
    AddSlot(Send, "Send", SlotKind::List, DefaultHandlerFor<void(T)>(kDefaultMessageName));
    AddPrefix(HandlerPrefix::kMessage, 0);
  }

 protected:
  std::vector<DefaultMethod> DefaultMethods() const override { return DefaultMethodsFor<T>(); }
};

class MiniAttempt : public EventBase {
 public:
  explicit MiniAttempt(std::string name) : EventBase(std::move(name)) { BuildHandlerTable(); }
  engine::Delegate<bool()> Try;
  void Register(engine::Object* target, std::string_view method, int variant) override {
    SetHandler(target, variant, method);
  }
  // The target is ignored: the slot has one handler, so whoever unregisters, the default takes its
  // place, even if another object has registered since.
  void Unregister(engine::Object*) override { SetDefaultHandler(0); }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Try, "Try", SlotKind::Single, DefaultConditionHandler());
    AddPrefix(HandlerPrefix::kAttempt, 0);
  }
};

template <typename T>
class MiniProperty : public EventBase {
 public:
  explicit MiniProperty(std::string name) : EventBase(std::move(name), engine::ValueTypeOf<T>()) { BuildHandlerTable(); }
  engine::Delegate<T()> Get;
  engine::Delegate<void(T)> Set;
  void Register(engine::Object* target, std::string_view method, int variant) override {
    // An empty method name leaves the slot as it is, so the default or an earlier handler stays
    // bound.
    if (!method.empty()) SetHandler(target, variant, method);
  }
  void Unregister(engine::Object*) override {
    // Getter and setter both go back to their defaults, even if the target had registered just one
    // of them.
    SetDefaultHandler(0);
    SetDefaultHandler(1);
  }
  void BuildHandlerTable() override {
    ClearHandlerTable();
    AddSlot(Get, "Get", SlotKind::Single, DefaultHandlerFor<T()>(kDefaultGetterName));
    AddSlot(Set, "Set", SlotKind::Single, DefaultHandlerFor<void(T)>(kDefaultSetterName));
    AddPrefix(HandlerPrefix::kGet, 0);
    AddPrefix(HandlerPrefix::kSet, 1);
  }

 protected:
  std::vector<DefaultMethod> DefaultMethods() const override { return DefaultMethodsFor<T>(); }
};

}  // namespace mini_events
