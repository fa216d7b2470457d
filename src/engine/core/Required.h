#pragma once
// What a step needs and a scene may leave out (a component beside the script, a parent, a camera):
// when it is missing the message ends with the engine's null-reference error, as the platform's
// would, and the steps already done stay done. Never a read through a null pointer.

#include "engine/core/Exceptions.h"

#include <string_view>

namespace engine {

class Object;
class Type;

// The error when the game object of `on` lacks `what` (a component's class name, "parent").
[[noreturn]] void ThrowMissingOn(const Object& on, std::string_view what);
[[noreturn]] void ThrowMissingOn(const Object& on, const Type& component);

// Anything a step needs: the error has the platform's text, which names nothing.
template <typename T>
T& Required(T* object) {
  if (object == nullptr) throw NullReferenceException();
  return *object;
}

// Something else of `on`'s game object (its parent): the error names the object and `what`.
template <typename T>
T& Required(T* object, const Object& on, std::string_view what) {
  if (object == nullptr) ThrowMissingOn(on, what);
  return *object;
}

// A component of `on`'s game object: the error names the object and the component's class.
template <typename T>
T& Required(T* component, const Object& on) {
  if (component == nullptr) ThrowMissingOn(on, T::StaticType());
  return *component;
}

}  // namespace engine
