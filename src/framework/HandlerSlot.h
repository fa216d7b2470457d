#pragma once
// One handler slot of an event as the hub and the shared slot operations see it, whatever its
// handler type: a list of handlers called in order, or exactly one handler. The slot itself is an
// engine::Delegate member of the event, which callers raise directly; this is only its handle for
// binding, unbinding and the report.

#include "engine/reflection/Delegate.h"
#include "engine/core/Object.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

#include <any>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace framework {

enum class SlotKind { List, Single };

// What the handlers of a slot take and return; the void type stands for nothing.
struct HandlerType {
  const engine::ValueType* parameter = &engine::ValueTypeOf<void>();
  const engine::ValueType* result = &engine::ValueTypeOf<void>();
};

class HandlerSlot {
 public:
  virtual ~HandlerSlot() = default;

  virtual SlotKind Kind() const = 0;
  virtual size_t Count() const = 0;
  // The engine object a handler runs on; null for the default handlers and other free functions.
  virtual engine::ObjectHandle TargetAt(size_t index) const = 0;
  virtual std::string_view MethodNameAt(size_t index) const = 0;

  // Bind the target's instance method of that name, looked up on the target's class most derived
  // first, the first one that fits the slot's handler type. False, changing nothing, when none fits.
  virtual bool BindAppend(engine::Object* target, std::string_view method) = 0;
  virtual bool BindReplace(engine::Object* target, std::string_view method) = 0;
  // Drops every handler that runs on the target, keeping the others in their order.
  virtual void RemoveHandlersOf(engine::ObjectHandle target) = 0;
  // Makes `handler` (a delegate of the slot's own type) the slot's one handler; false when the
  // any holds something else or an empty delegate.
  virtual bool ResetTo(const std::any& handler) = 0;
};

namespace detail {

template <typename Sig>
struct SwapValueForm;
// A handler may take its value by value or by const reference; both bind to a slot of either form.
template <typename R, typename P>
struct SwapValueForm<R(P)> {
  using Type = std::conditional_t<std::is_reference_v<P>, R(std::remove_cvref_t<P>), R(const P&)>;
};

template <typename Sig>
struct SlotTraits;
template <typename R, typename... Args>
struct SlotTraits<R(Args...)> {
  static_assert(sizeof...(Args) <= 1, "an event handler takes nothing or one value");
  static HandlerType Describe() {
    HandlerType h;
    if constexpr (sizeof...(Args) == 1) h.parameter = &engine::ValueTypeOf<std::remove_cvref_t<Args>...>();
    h.result = &engine::ValueTypeOf<std::remove_cvref_t<R>>();
    return h;
  }
};

}  // namespace detail

// The target's instance method of that name as a delegate of the slot's type, or an empty one.
template <typename R, typename... Args>
engine::Delegate<R(Args...)> BindHandlerMethod(engine::Object* target, std::string_view name) {
  using D = engine::Delegate<R(Args...)>;
  if (target == nullptr) return {};
  for (const engine::MethodInfo* m : target->GetType().Methods()) {
    if (m->is_static || m->name != name) continue;
    if (D d = m->template CreateDelegate<R(Args...)>(target)) return d;
    if constexpr (sizeof...(Args) == 1) {
      using Other = typename detail::SwapValueForm<R(Args...)>::Type;
      if (engine::Delegate<Other> inner = m->template CreateDelegate<Other>(target)) {
        // The owner keeps the handler's target identity, so unbinding by target still finds it.
        return D::Lambda([inner](Args... value) -> R { return inner(std::forward<Args>(value)...); }, m->name,
                         target);
      }
    }
  }
  return {};
}

template <typename Sig>
class DelegateSlot;

template <typename R, typename... Args>
class DelegateSlot<R(Args...)> final : public HandlerSlot {
 public:
  using D = engine::Delegate<R(Args...)>;
  DelegateSlot(D& slot, SlotKind kind) : slot_(slot), kind_(kind) {}

  SlotKind Kind() const override { return kind_; }
  size_t Count() const override { return slot_.Count(); }
  engine::ObjectHandle TargetAt(size_t index) const override { return slot_.At(index).object; }
  std::string_view MethodNameAt(size_t index) const override { return slot_.At(index).name; }

  bool BindAppend(engine::Object* target, std::string_view method) override {
    D bound = BindHandlerMethod<R, Args...>(target, method);
    if (bound.IsEmpty()) return false;
    slot_ += bound;
    return true;
  }
  bool BindReplace(engine::Object* target, std::string_view method) override {
    D bound = BindHandlerMethod<R, Args...>(target, method);
    if (bound.IsEmpty()) return false;
    slot_ = bound;
    return true;
  }
  void RemoveHandlersOf(engine::ObjectHandle target) override {
    bool found = false;
    for (size_t i = slot_.Count(); i-- > 0;) found = found || slot_.At(i).object == target;
    if (!found) return;
    D rest;
    for (size_t i = 0; i < slot_.Count(); ++i)
      if (!(slot_.At(i).object == target)) rest += D::FromEntry(slot_.At(i));
    slot_ = rest;
  }
  bool ResetTo(const std::any& handler) override {
    const D* d = std::any_cast<D>(&handler);
    if (d == nullptr || d->IsEmpty()) return false;
    slot_ = *d;
    return true;
  }

 private:
  D& slot_;
  SlotKind kind_;
};

}  // namespace framework
