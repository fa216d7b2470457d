/*
 * One pass at Start pairs materials with queue numbers by position; without a renderer nothing
 * changes.
 */
#include "gameplay/world/PerMaterialRenderQueue.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace gameplay {

LANTERN_REGISTER(PerMaterialRenderQueue) { LANTERN_FIELD(RenderQueues); }

void PerMaterialRenderQueue::Start() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  const std::vector<engine::Material*> materials = renderer->materials();
  // The shorter list sets the limit: three materials and one entry change only material 0.
  const size_t count = std::min(materials.size(), RenderQueues.size());
  for (size_t i = 0; i < count; ++i)
    if (materials[i] != nullptr) materials[i]->SetRenderQueue(RenderQueues[i]);
}

}  // namespace gameplay
