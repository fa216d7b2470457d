/*
 * Registers the group's fields and works out its size and reference point from the joined world
 * boxes of its renderers.
 */
#include "engine/render/LODGroup.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

LANTERN_REGISTER(LODGroup) {
  t.Field("lods", &LODGroup::lods_, Access::Private);
  t.Field("size", &LODGroup::size_, Access::Private);
  t.Field("localReferencePoint", &LODGroup::local_reference_point_, Access::Private);
}

LOD::LOD(float height, std::vector<Renderer*> list) : screenRelativeTransitionHeight(height) {
  renderers.assign(list.begin(), list.end());
}

void LODGroup::RecalculateBounds() {
  bool any = false;
  Bounds box;
  for (const LOD& lod : lods_)
    for (const auto& r : lod.renderers) {
      if (!r) continue;
      // The first box replaces the default one, which would otherwise be counted in the result.
      if (any)
        box.Encapsulate(r->bounds());
      else
        box = r->bounds();
      any = true;
    }
  if (!any) return;
  const Transform* t = transform();
  local_reference_point_ = t->InverseTransformPoint(box.center);
  Vector3 scale = t->lossyScale();
  float largest_scale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  Vector3 side = box.size();
  float largest_side = std::max({side.x, side.y, side.z});
  // Turns the world side into object units: a side of 4 under scale (2, 1, 1) gives size 2. A
  // scale of zero keeps the world side, avoiding a division by zero.
  size_ = largest_scale > 0 ? largest_side / largest_scale : largest_side;
}

}  // namespace engine
