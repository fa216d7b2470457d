#pragma once
// Puts each material of its renderer into its own render queue at start, in material order, so
// that a level designer can order the transparent layers of one model.

#include "engine/core/Behaviour.h"

#include <vector>

namespace gameplay {

class PerMaterialRenderQueue : public engine::Behaviour {
  LANTERN_OBJECT(PerMaterialRenderQueue, engine::Behaviour)

  // Material i takes entry i; materials past the end of the list keep theirs.
  std::vector<int> RenderQueues{3000};

  void Start() override;
};

}  // namespace gameplay
