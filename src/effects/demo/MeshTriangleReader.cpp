/*
 * Looks up the parent's mesh once, a skinned renderer's before a mesh filter's, and writes
 * maxValue on the neighbouring fader, which copies it only during its own set-up. Without a fader,
 * parent or mesh nothing is written.
 */
#include "effects/demo/MeshTriangleReader.h"

#include "effects/faders/MaterialFaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace effects {

LANTERN_REGISTER(MeshTriangleReader) {}

void MeshTriangleReader::Start() {
  auto* fader = GetComponent<MaterialFloatFader>();
  engine::Transform* parent = transform()->parent();
  if (fader == nullptr || parent == nullptr) return;
  engine::Mesh* mesh = nullptr;
  if (auto* skinned = parent->GetComponent<engine::SkinnedMeshRenderer>())
    mesh = skinned->sharedMesh();
  else if (auto* filter = parent->GetComponent<engine::MeshFilter>())
    mesh = filter->sharedMesh();
  else
    return;
  if (mesh == nullptr) return;
  if (!mesh->isReadable()) {
    fader->maxValue = 0;
    return;
  }
  const int n = static_cast<int>(mesh->triangles().size());
  if (n > kLargest) return;
  // 501 indices (167 triangles) give 0.001 and 999 give 0.499, while anything below 501 gives 0.
  fader->maxValue = n < kSmallest ? 0 : static_cast<float>(n) / 1000 - 0.5f;
}

}  // namespace effects
