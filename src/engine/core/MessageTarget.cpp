#include "engine/core/MessageTarget.h"

#include "engine/core/Behaviour.h"
#include "engine/reflection/Value.h"

namespace engine {

// The list holds what a send would find walking the components now. The behaviours in it stay
// allocated while the count of component changes stands still: removing or destroying one counts.
void MessageTarget::Resolve(const GameObject& object, std::string_view method) {
  object_ = object.handle();
  changes_ = object.componentChanges();
  method_ = method;
  count_ = 0;
  more_.clear();
  for (Component* c : object.components_) {
    auto* mb = ObjectCast<Behaviour>(c);
    if (mb == nullptr || !mb->IsAlive()) continue;
    const MethodInfo* m = GameObject::MessageMethod(*mb, method_);
    if (m == nullptr) continue;
    const std::string* className = &mb->GetType().Name();
    if (count_++ == 0)
      first_ = {mb, m, className};
    else
      more_.push_back({mb, m, className});
  }
}

int MessageTarget::Deliver(const GameObject& object, std::string_view method, const Value& value) {
  if (!object.activeInHierarchy() || !object.IsAlive()) return 0;
  if (delivering_) return object.DeliverMessage(method, value);
  if (object.handle() != object_ || object.componentChanges() != changes_ || method != method_) Resolve(object, method);
  struct Delivering {
    bool& flag;
    explicit Delivering(bool& f) : flag(f) { flag = true; }
    ~Delivering() { flag = false; }
  } delivering(delivering_);
  // A behaviour added by a receiver waits for the next send, as it would behind SendMessage's copy
  // of the component list; one destroyed by a receiver before its turn is passed over.
  const ValueType* type = value.type();
  const bool typeDecides = type == nullptr || type->as_object == nullptr;
  int receivers = 0;
  for (int i = 0; i < count_; ++i) {
    Receiver& r = i == 0 ? first_ : more_[static_cast<size_t>(i - 1)];
    if (!r.behaviour->IsAlive()) continue;
    ++receivers;
    if (!r.decided || r.valueType != type) {
      r.how = GameObject::HowToCall(*r.method, value);
      r.valueType = type;
      r.decided = typeDecides;
    }
    // The method name held here outlives the call, whatever the receiver does to the text it was
    // given.
    GameObject::CallMessageMethod(*r.behaviour, *r.method, r.how, CallFrame{*r.className, method_}, value);
  }
  return receivers;
}

}  // namespace engine
