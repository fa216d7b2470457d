#pragma once
// Every component class a scene or a prefab can add by name: registered, made by the registry,
// and not the transform, which every object has already.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Type.h"

#include <vector>

namespace lantern_test {

inline std::vector<const engine::Type*> ComponentClasses() {
  std::vector<const engine::Type*> classes;
  for (const engine::Type* t : engine::Type::All())
    if (t->Is(engine::Component::StaticType()) && t->CanCreate() && !t->Is(engine::Transform::StaticType()))
      classes.push_back(t);
  return classes;
}

}  // namespace lantern_test
