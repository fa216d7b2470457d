#pragma once
// The common base of the event objects that a hub owns (activities, attempts, messages, values).
// An event has a name (its hub member's), the types it carries, and a handler table: one row per
// variant, each naming a handler slot (a Delegate member of the event that callers raise
// directly), the slot's handler type, its default handler and its member name. A prefix map tells
// which handler-name prefix fills which variant.
//
// A kind builds its table in BuildHandlerTable, which its constructor runs (a typed kind's
// constructor runs its own after its base kind's, so an override starts with ClearHandlerTable):
//
//   ClearHandlerTable();
//   AddSlot(StartCallbacks, "StartCallbacks", SlotKind::List, DefaultCallbackHandler());
//   AddPrefix(HandlerPrefix::kStart, 0);
//
// Typed kinds take their value by value in their slot types and find their defaults among the
// framework's default methods: DefaultHandlerFor<T()>(kDefaultGetterName).

#include "engine/reflection/Delegate.h"
#include "engine/core/Object.h"
#include "engine/reflection/Value.h"
#include "framework/HandlerSlot.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace framework {

class EventBase {
 public:
  static constexpr const char* kHandlerLead = "Event handler: ";
  static constexpr const char* kBindFailedTarget = ": can't bind a method of ";
  static constexpr const char* kBindFailedMethod = " named '";
  static constexpr const char* kBindFailedTail = "' to this slot";
  static constexpr const char* kDefaultFailedMiddle = ": can't put back the default handler '";
  static constexpr const char* kDefaultFailedTail = "'";

  // The framework's default handlers. Their names share "Default", the marker by which the hub
  // report leaves them out.
  static constexpr const char* kDefaultCallbackName = "DefaultCallback";
  static constexpr const char* kDefaultConditionName = "DefaultCondition";
  static constexpr const char* kDefaultMessageName = "DefaultMessage";
  static constexpr const char* kDefaultAttemptName = "DefaultAttempt";
  static constexpr const char* kDefaultGetterName = "DefaultGetter";
  static constexpr const char* kDefaultSetterName = "DefaultSetter";
  static constexpr const char* kDefaultResultName = "DefaultResult";

  // The argument and result types are the kind's type arguments; void for a kind without them.
  explicit EventBase(std::string name, const engine::ValueType& argumentType = engine::ValueTypeOf<void>(),
                     const engine::ValueType& resultType = engine::ValueTypeOf<void>());
  virtual ~EventBase() = default;
  // The handler table points into the event's own members.
  EventBase(const EventBase&) = delete;
  EventBase& operator=(const EventBase&) = delete;

  const std::string& Name() const { return name_; }
  const engine::ValueType& ArgumentType() const { return *argument_type_; }
  const engine::ValueType& ResultType() const { return *result_type_; }
  // The event's class as text, e.g. "framework::TypedActivityEvent<int>".
  std::string TypeText() const;
  // "Name (TypeText)", for log lines.
  std::string ToString() const;

  // Binds the target's method of that name to the variant's slot.
  virtual void Register(engine::Object* target, std::string_view methodName, int variant) = 0;
  // Takes the target's handlers out of the event (each kind has its own rule).
  virtual void Unregister(engine::Object* target) = 0;
  // Fills the handler table and the prefix map and puts the default handlers in.
  virtual void BuildHandlerTable() = 0;

  // What the hub expects a handler of the variant to take and return.
  const engine::ValueType& GetHandlerParameterType(int variant) const;
  const engine::ValueType& GetHandlerReturnType(int variant) const;

  int VariantCount() const { return static_cast<int>(slots_.size()); }
  const HandlerSlot& Slot(int variant) const { return *slots_.at(static_cast<size_t>(variant)); }
  const HandlerType& HandlerTypeOf(int variant) const { return handler_types_.at(static_cast<size_t>(variant)); }
  const std::string& SlotName(int variant) const { return slot_names_.at(static_cast<size_t>(variant)); }
  const std::vector<std::pair<std::string, int>>& PrefixMap() const { return prefix_map_; }
  // The variant a handler prefix fills; 0 when the prefix is not this event's.
  int VariantOf(std::string_view prefix) const;

  // One of the framework's default handlers, made concrete for an event's type arguments.
  struct DefaultMethod {
    std::string_view name;
    const engine::ValueType* parameter = nullptr;  // void type: takes nothing
    const engine::ValueType* result = nullptr;
    std::any handler;  // an engine::Delegate of the method's own signature, with no target
  };

  static void DefaultCallback() {}
  static bool DefaultCondition() { return true; }
  template <typename T>
  static void DefaultMessage(T) {}
  template <typename T>
  static bool DefaultAttempt(T) {
    return true;
  }
  // A value nobody provides reads as its type's zero: 0, false, the zero vector, null.
  template <typename T>
  static T DefaultGetter() {
    return T{};
  }
  template <typename T>
  static void DefaultSetter(T) {}
  template <typename T, typename R>
  static R DefaultResult(T) {
    return R{};
  }

  static engine::Delegate<void()> DefaultCallbackHandler() {
    return engine::Delegate<void()>::Function(&DefaultCallback, kDefaultCallbackName);
  }
  static engine::Delegate<bool()> DefaultConditionHandler() {
    return engine::Delegate<bool()>::Function(&DefaultCondition, kDefaultConditionName);
  }

  // The default methods that the framework has for an event with these type arguments, in order.
  template <typename... TypeArgs>
  static std::vector<DefaultMethod> DefaultMethodsFor();

 protected:
  void ClearHandlerTable();
  // Adds the next variant's row; the slot is a member of the event and starts with the default.
  template <typename Sig>
  void AddSlot(engine::Delegate<Sig>& slot, std::string slotName, SlotKind kind, const engine::Delegate<Sig>& defaultHandler);
  void AddPrefix(std::string prefix, int variant);

  // Shared slot operations. `slot` is a variant number.
  void AddHandler(engine::Object* target, int slot, std::string_view methodName);
  void RemoveHandlersOf(engine::Object* target, int slot);
  void SetHandler(engine::Object* target, int slot, std::string_view methodName);
  void SetDefaultHandler(int slot);
  // The first default method of that name which takes the parameter type (void: nothing) and
  // returns the result type; null when none qualifies.
  const DefaultMethod* FindDefaultMethod(std::string_view name, const engine::ValueType& parameter,
                                         const engine::ValueType& result) const;
  template <typename Sig>
  engine::Delegate<Sig> DefaultHandlerFor(std::string_view name) const;

  // The default methods of this event's class and its bases, made concrete with its type
  // arguments. Typed kinds override it with DefaultMethodsFor<T> (or <T, R>).
  virtual std::vector<DefaultMethod> DefaultMethods() const { return DefaultMethodsFor<>(); }

 private:
  void LogBindFailed(const engine::Object* target, std::string_view methodName) const;

  std::string name_;
  const engine::ValueType* argument_type_;
  const engine::ValueType* result_type_;
  // The handler table: four parallel columns indexed by variant.
  std::vector<std::unique_ptr<HandlerSlot>> slots_;
  std::vector<HandlerType> handler_types_;
  std::vector<DefaultMethod> default_handlers_;
  std::vector<std::string> slot_names_;
  std::vector<std::pair<std::string, int>> prefix_map_;
  // Filled by the first search; cleared with the table, since a typed kind builds again as itself.
  mutable std::vector<DefaultMethod> default_methods_;
};

namespace detail {
template <typename R, typename... Args>
EventBase::DefaultMethod MakeDefaultMethod(std::string_view name, R (*fn)(Args...)) {
  EventBase::DefaultMethod m;
  m.name = name;
  HandlerType h = SlotTraits<R(Args...)>::Describe();
  m.parameter = h.parameter;
  m.result = h.result;
  m.handler = engine::Delegate<R(Args...)>::Function(fn, name);
  return m;
}
}  // namespace detail

template <typename... TypeArgs>
std::vector<EventBase::DefaultMethod> EventBase::DefaultMethodsFor() {
  static_assert(sizeof...(TypeArgs) <= 2, "an event kind has at most two type arguments");
  std::vector<DefaultMethod> out{detail::MakeDefaultMethod(kDefaultCallbackName, &DefaultCallback),
                                 detail::MakeDefaultMethod(kDefaultConditionName, &DefaultCondition)};
  if constexpr (sizeof...(TypeArgs) == 1) {
    using T = std::tuple_element_t<0, std::tuple<TypeArgs...>>;
    out.push_back(detail::MakeDefaultMethod(kDefaultMessageName, &DefaultMessage<T>));
    out.push_back(detail::MakeDefaultMethod(kDefaultAttemptName, &DefaultAttempt<T>));
    out.push_back(detail::MakeDefaultMethod(kDefaultGetterName, &DefaultGetter<T>));
    out.push_back(detail::MakeDefaultMethod(kDefaultSetterName, &DefaultSetter<T>));
  } else if constexpr (sizeof...(TypeArgs) == 2) {
    using T = std::tuple_element_t<0, std::tuple<TypeArgs...>>;
    using R = std::tuple_element_t<1, std::tuple<TypeArgs...>>;
    out.push_back(detail::MakeDefaultMethod(kDefaultResultName, &DefaultResult<T, R>));
  }
  return out;
}

template <typename Sig>
void EventBase::AddSlot(engine::Delegate<Sig>& slot, std::string slotName, SlotKind kind,
                        const engine::Delegate<Sig>& defaultHandler) {
  slot = defaultHandler;
  slots_.push_back(std::make_unique<DelegateSlot<Sig>>(slot, kind));
  handler_types_.push_back(detail::SlotTraits<Sig>::Describe());
  DefaultMethod d;
  d.name = defaultHandler.MethodName();
  d.parameter = handler_types_.back().parameter;
  d.result = handler_types_.back().result;
  d.handler = defaultHandler;
  default_handlers_.push_back(std::move(d));
  slot_names_.push_back(std::move(slotName));
}

template <typename Sig>
engine::Delegate<Sig> EventBase::DefaultHandlerFor(std::string_view name) const {
  HandlerType h = detail::SlotTraits<Sig>::Describe();
  const DefaultMethod* m = FindDefaultMethod(name, *h.parameter, *h.result);
  if (m == nullptr) return {};
  const auto* d = std::any_cast<engine::Delegate<Sig>>(&m->handler);
  return d ? *d : engine::Delegate<Sig>();
}

}  // namespace framework
