/*
 * Runs the shared half of an event: its text for log lines, the lookups in its handler table and
 * the slot changes from which event kinds build their own rules. A hub turns a handler's prefix
 * into a variant with VariantOf, compares the handler with the two expected types and then calls
 * the kind's Register. That variant indexes the parallel columns of the table, so
 * ClearHandlerTable empties them together before a rebuild.
 */
#include "framework/EventBase.h"

#include "engine/core/Debug.h"
#include "engine/reflection/ShownTypeName.h"

#include <typeinfo>

namespace framework {

// Only the addresses of the two type descriptors are kept, so they must outlive the event.
EventBase::EventBase(std::string name, const engine::ValueType& argumentType, const engine::ValueType& resultType)
    : name_(std::move(name)), argument_type_(&argumentType), result_type_(&resultType) {}

std::string EventBase::TypeText() const { return engine::ShownTypeName(typeid(*this)); }

std::string EventBase::ToString() const { return name_ + " (" + TypeText() + ")"; }

const engine::ValueType& EventBase::GetHandlerParameterType(int variant) const {
  const engine::ValueType& none = engine::ValueTypeOf<void>();
  if (argument_type_->is_void()) return none;
  // The argument need not reach every variant: in an event that carries a float, a slot that takes
  // nothing still expects a handler without parameters.
  return HandlerTypeOf(variant).parameter->is_void() ? none : *argument_type_;
}

const engine::ValueType& EventBase::GetHandlerReturnType(int variant) const {
  // A kind with two type arguments (the result message) checks its result type on every variant.
  if (!result_type_->is_void()) return *result_type_;
  return *HandlerTypeOf(variant).result;
}

int EventBase::VariantOf(std::string_view prefix) const {
  for (const auto& [p, variant] : prefix_map_)
    if (p == prefix) return variant;
  // 0 is also the first row's number, so a miss looks the same as variant 0.
  return 0;
}

void EventBase::ClearHandlerTable() {
  slots_.clear();
  handler_types_.clear();
  default_handlers_.clear();
  slot_names_.clear();
  prefix_map_.clear();
  // While a base constructor runs, the virtual DefaultMethods call stops at the base's version; a
  // list cached then would lack the typed defaults.
  default_methods_.clear();
}

void EventBase::AddPrefix(std::string prefix, int variant) { prefix_map_.emplace_back(std::move(prefix), variant); }

void EventBase::LogBindFailed(const engine::Object* target, std::string_view methodName) const {
  engine::Debug::LogError(std::string(kHandlerLead) + ToString() + kBindFailedTarget +
                          (target ? target->ToString() : std::string("null")) + kBindFailedMethod +
                          std::string(methodName) + kBindFailedTail);
}

void EventBase::AddHandler(engine::Object* target, int slot, std::string_view methodName) {
  HandlerSlot& s = *slots_.at(static_cast<size_t>(slot));
  if (s.BindAppend(target, methodName)) return;
  if (s.Count() == 0) LogBindFailed(target, methodName);
}

void EventBase::RemoveHandlersOf(engine::Object* target, int slot) {
  if (target == nullptr) return;
  slots_.at(static_cast<size_t>(slot))->RemoveHandlersOf(target->handle());
}

void EventBase::SetHandler(engine::Object* target, int slot, std::string_view methodName) {
  if (!slots_.at(static_cast<size_t>(slot))->BindReplace(target, methodName)) LogBindFailed(target, methodName);
}

void EventBase::SetDefaultHandler(int slot) {
  const DefaultMethod& d = default_handlers_.at(static_cast<size_t>(slot));
  if (!slots_.at(static_cast<size_t>(slot))->ResetTo(d.handler))
    engine::Debug::LogError(std::string(kHandlerLead) + ToString() + kDefaultFailedMiddle + std::string(d.name) +
                            kDefaultFailedTail);
}

const EventBase::DefaultMethod* EventBase::FindDefaultMethod(std::string_view name, const engine::ValueType& parameter,
                                                             const engine::ValueType& result) const {
  if (default_methods_.empty()) default_methods_ = DefaultMethods();
  for (const DefaultMethod& m : default_methods_) {
    if (m.name != name) continue;
    // The name alone is not enough: DefaultMessage made for float takes a float, so a search for
    // it with a void parameter ends in null.
    if (m.parameter->id != parameter.id || m.result->id != result.id) continue;
    // Points into the cached list, so it is valid only until ClearHandlerTable empties that list.
    return &m;
  }
  return nullptr;
}

}  // namespace framework
