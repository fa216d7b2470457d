/*
 * Registers the renderer and takes its world bounds from the mesh filter beside it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

LANTERN_REGISTER(MeshRenderer) {}

Bounds MeshRenderer::bounds() const {
  auto* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || filter->sharedMesh() == nullptr) return Renderer::bounds();
  // Reads sharedMesh(), since mesh() would clone the mesh just to answer a query.
  return WorldBounds(filter->sharedMesh()->bounds());
}

}  // namespace engine
