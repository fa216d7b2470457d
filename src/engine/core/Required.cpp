/*
 * Both overloads end in one message format: the component one only looks up the class name and
 * hands it on as text.
 */
#include "engine/core/Required.h"

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <fmt/format.h>

namespace engine {

void ThrowMissingOn(const Object& on, std::string_view what) {
  throw NullReferenceException(fmt::format("The game object '{}' has no {}.", on.name(), what));
}

void ThrowMissingOn(const Object& on, const Type& component) { ThrowMissingOn(on, component.Name()); }

}  // namespace engine
