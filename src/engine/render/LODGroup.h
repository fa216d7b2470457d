#pragma once
// Levels of detail of an object: each level is a set of renderers, drawn while the object covers
// at least its transition height of the screen (0 to 1, falling from level to level). Headless,
// which level draws is never evaluated: the group keeps what the game sets (its levels, a forced
// level, its size) for the game to read back.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/reflection/Value.h"

#include <vector>

namespace engine {

struct LOD {
  LOD() = default;
  LOD(float screenRelativeTransitionHeight, std::vector<Renderer*> renderers);

  float screenRelativeTransitionHeight = 0;
  std::vector<Ref<Renderer>> renderers;
};

class LODGroup : public Component {
  LANTERN_OBJECT(LODGroup, Component)

  std::vector<LOD> GetLODs() const { return lods_; }
  void SetLODs(std::vector<LOD> lods) { lods_ = std::move(lods); }
  int lodCount() const { return static_cast<int>(lods_.size()); }

  // Takes size and reference point from the box around every renderer of every level: the point
  // is the box's centre in the object's space, the size its largest side in the object's units.
  // Without a renderer both stay as they were.
  void RecalculateBounds();
  float size() const { return size_; }
  void SetSize(float size) { size_ = size; }
  Vector3 localReferencePoint() const { return local_reference_point_; }
  void SetLocalReferencePoint(const Vector3& p) { local_reference_point_ = p; }

  // Draws level `index` whatever the screen size; -1 goes back to choosing by size.
  void ForceLOD(int index) { forced_lod_ = index; }
  int forcedLOD() const { return forced_lod_; }

 private:
  std::vector<LOD> lods_;
  float size_ = 1;
  Vector3 local_reference_point_;
  int forced_lod_ = -1;
};

// A copy of an object with a group keeps its levels' renderers pointing into the copy.
template <>
struct ValueTraits<LOD> {
  static void Remap(LOD& lod, const ObjectRemap& map) { detail::Remap(lod.renderers, map); }
};

}  // namespace engine
