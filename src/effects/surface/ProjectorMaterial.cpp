/*
 * Gives a projector its own material copy, recognising an earlier copy by its name.
 */
#include "effects/surface/ProjectorMaterial.h"

#include "engine/render/Material.h"
#include "engine/render/Projector.h"

#include <string_view>

namespace effects {

engine::Material* UniqueProjectorMaterial(engine::Projector* projector) {
  engine::Material* shared = projector->material();
  if (shared == nullptr) return nullptr;
  if (std::string_view(shared->name()).ends_with(kProjectorInstanceSuffix)) return shared;
  auto* copy = new engine::Material(*shared);
  // The suffix makes the next call return this copy at the check above, instead of copying it
  // again.
  copy->SetName(shared->name() + kProjectorCopySuffix);
  projector->SetMaterial(copy);
  return copy;
}

}  // namespace effects
