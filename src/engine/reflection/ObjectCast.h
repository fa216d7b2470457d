#pragma once
// Casts between engine classes through their registered descriptors: component searches and
// message delivery ask "is this a T" many times a frame, and the registry answers it with one
// comparison where a dynamic_cast may compare type names along the class chain. Classes that do
// not register themselves (interfaces, helpers) fall back to dynamic_cast.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <type_traits>

namespace engine {

// `object` as a T, or nullptr when it is none (or null).
template <typename T, typename From>
T* ObjectCast(From* object) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (RegisteredObject<Plain>) {
    // Every registered class derives from the base it names, so a match makes the static cast sound.
    if (object == nullptr || !object->GetType().Is(Plain::StaticType())) return nullptr;
    return static_cast<T*>(object);
  } else {
    return dynamic_cast<T*>(object);
  }
}

}  // namespace engine
