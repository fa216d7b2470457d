/*
 * Registers the mesh field and clones the shared mesh when mesh() first asks for it.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

LANTERN_REGISTER(MeshFilter) { t.Field("sharedMesh", &MeshFilter::shared_mesh_); }

Mesh* MeshFilter::mesh() {
  Mesh* shared = shared_mesh_.get();
  if (shared == nullptr) return nullptr;
  // Once another shared mesh is set this no longer matches, so the next call clones again.
  if (shared == own_copy_.get()) return shared;
  auto* copy = Object::Instantiate(shared);
  copy->SetName(shared->name() + " Instance");
  own_copy_ = copy;
  shared_mesh_ = copy;
  return copy;
}

}  // namespace engine
