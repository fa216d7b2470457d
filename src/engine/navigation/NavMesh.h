#pragma once
// Path searches on the navigation mesh of the loaded scene, and the areas its polygons belong to.
// Areas are numbered 0 (walkable), 1 (not walkable) and 2 (jump, the off-mesh links); an area mask
// has bit 1 << area set for each area a path may cross.

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// What a search found: the corners of the straightened path from the source to the target (or to
// the point nearest the target that the mesh reaches, for a partial path).
class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return status_; }
  const std::vector<Vector3>& corners() const { return corners_; }

 private:
  friend class NavMesh;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
};

class NavMesh {
 public:
  static constexpr int kWalkableArea = 0;
  static constexpr int kNotWalkableArea = 1;
  static constexpr int kJumpArea = 2;
  static constexpr int kAllAreas = -1;

  // False, with an invalid path, when there is no mesh, when an end lies off the mesh beyond the
  // agent's radius across and its height up and down, or when no polygon path leads away from the
  // source; a partial path answers true.
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path);
};

}  // namespace engine
