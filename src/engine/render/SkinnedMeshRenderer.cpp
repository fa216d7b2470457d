/*
 * Places the renderer's local box in the world, preferring a box that was set over the mesh's own,
 * and registers the fields behind it.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

LANTERN_REGISTER(SkinnedMeshRenderer) {
  t.Field("sharedMesh", &SkinnedMeshRenderer::shared_mesh_);
  t.Field("bones", &SkinnedMeshRenderer::bones_);
  t.Field("rootBone", &SkinnedMeshRenderer::root_bone_);
  t.Field("quality", &SkinnedMeshRenderer::quality_);
  t.Field("localBounds", &SkinnedMeshRenderer::local_bounds_, Access::Private);
  t.Field("hasLocalBounds", &SkinnedMeshRenderer::has_local_bounds_, Access::Private);
}

Bounds SkinnedMeshRenderer::localBounds() const {
  if (has_local_bounds_) return local_bounds_;
  return shared_mesh_ ? shared_mesh_->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
  // Without a set box or a mesh, localBounds() gives only a default Bounds, so the base class
  // answers for having nothing to draw.
  if (!has_local_bounds_ && !shared_mesh_) return Renderer::bounds();
  return WorldBounds(localBounds());
}

}  // namespace engine
