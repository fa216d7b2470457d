#pragma once
// Draws a mesh deformed by bones: the transforms its mesh's bone weights name by index, each with
// the mesh's bind pose of the same index. Headless, no skinning is evaluated: its box is the local
// bounds (the mesh's own until set) placed by the object's transform.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// How many bones may move one vertex: Auto follows the quality settings.
enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };

class SkinnedMeshRenderer : public Renderer {
  LANTERN_OBJECT(SkinnedMeshRenderer, Renderer)

  Mesh* sharedMesh() const { return shared_mesh_.get(); }
  void SetSharedMesh(Mesh* mesh) { shared_mesh_ = mesh; }
  Bounds localBounds() const;
  void SetLocalBounds(const Bounds& b) {
    local_bounds_ = b;
    has_local_bounds_ = true;
  }

  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
  Transform* rootBone() const { return root_bone_.get(); }
  void SetRootBone(Transform* bone) { root_bone_ = bone; }
  SkinQuality quality() const { return quality_; }
  void SetQuality(SkinQuality quality) { quality_ = quality; }

  Bounds bounds() const override;

 private:
  Ref<Mesh> shared_mesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> root_bone_;
  SkinQuality quality_ = SkinQuality::Auto;
  Bounds local_bounds_;
  bool has_local_bounds_ = false;
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::SkinQuality, {{"Auto", 0}, {"Bone1", 1}, {"Bone2", 2}, {"Bone4", 4}});
