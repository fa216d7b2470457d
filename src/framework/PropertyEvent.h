#pragma once
// A value of the player that one component owns and many read or change (health, velocity, look
// rotation): the owner binds a getter and a setter, everyone else calls them without knowing who
// answers. A read is one direct call of the bound getter, the player's hottest event call.
// Nobody bound: the getter answers T's zero and the setter does nothing.

#include "engine/reflection/Delegate.h"
#include "framework/EventBase.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/HandlerPrefix.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

template <typename T>
struct PropertyEventAccessor {
  using Getter = engine::Delegate<T()>;
  using Setter = engine::Delegate<void(T)>;
};

template <typename T>
class PropertyEvent : public EventBase {
 public:
  explicit PropertyEvent(std::string name) : EventBase(std::move(name), engine::ValueTypeOf<T>()) {
    BuildHandlerTable();
  }

  // Raise them as value.Get() and value.Set(v).
  typename PropertyEventAccessor<T>::Getter Get;
  typename PropertyEventAccessor<T>::Setter Set;

  // A second getter or setter replaces the first without a word.
  void Register(engine::Object* target, std::string_view methodName, int variant) override {
    if (!methodName.empty()) SetHandler(target, variant, methodName);
  }
  // Both defaults come back, whoever owned the other slot: a value half served is not served.
  void Unregister(engine::Object*) override {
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

// A flag that reads true while nobody answers it. The first-person view is one: nothing in the
// game owns it, and a false would send the camera and the weapons down their third-person paths.
class TrueByDefaultPropertyEvent : public PropertyEvent<bool> {
 public:
  explicit TrueByDefaultPropertyEvent(std::string name) : PropertyEvent<bool>(std::move(name)) {
    BuildHandlerTable();
  }

  // Found before the base's getter of the same name, so it hides it.
  static bool DefaultGetter() { return true; }

 protected:
  std::vector<DefaultMethod> DefaultMethods() const override {
    std::vector<DefaultMethod> methods{detail::MakeDefaultMethod(kDefaultGetterName, &DefaultGetter)};
    for (DefaultMethod& m : PropertyEvent<bool>::DefaultMethods()) methods.push_back(std::move(m));
    return methods;
  }
};

// The values the game's hubs hold are compiled once (EventKinds.cpp), not in every file that
// makes a hub.
extern template class PropertyEvent<bool>;
extern template class PropertyEvent<int>;
extern template class PropertyEvent<float>;
extern template class PropertyEvent<std::string>;
extern template class PropertyEvent<engine::Vector2>;
extern template class PropertyEvent<engine::Vector3>;
extern template class PropertyEvent<engine::Value>;

}  // namespace framework
