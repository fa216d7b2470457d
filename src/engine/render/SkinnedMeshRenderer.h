#pragma once
// Draws a mesh deformed by bones. Headless, no bones move: its box is the local bounds (the mesh's
// own until set) placed by the object's transform.

#include "engine/render/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
  LANTERN_OBJECT(SkinnedMeshRenderer, Renderer)

  Mesh* sharedMesh() const { return shared_mesh_.get(); }
  void SetSharedMesh(Mesh* mesh) { shared_mesh_ = mesh; }
  Bounds localBounds() const;
  void SetLocalBounds(const Bounds& b) {
    local_bounds_ = b;
    has_local_bounds_ = true;
  }

  Bounds bounds() const override;

 private:
  Ref<Mesh> shared_mesh_;
  Bounds local_bounds_;
  bool has_local_bounds_ = false;
};

}  // namespace engine
