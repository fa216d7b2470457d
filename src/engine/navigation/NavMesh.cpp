/*
 * Answers a path query in stages: both ends are snapped to the mesh, a chain of polygons is
 * searched between them, and that chain is pulled straight into corner points. The path is emptied
 * and marked invalid first and gets its status last, so a failed stage leaves no corners behind.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshData.h"

namespace engine {

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
  path.corners_.clear();
  path.status_ = NavMeshPathStatus::PathInvalid;
  const std::shared_ptr<NavMeshData>& mesh = NavMeshData::Current();
  if (!mesh) return false;
  dtQueryFilter filter = NavMeshData::Filter(areaMask);
  Vector3 start, end;
  // Nearest also writes the snapped point, which the search uses in place of the caller's
  // position.
  dtPolyRef start_ref = mesh->Nearest(sourcePosition, filter, start);
  dtPolyRef end_ref = mesh->Nearest(targetPosition, filter, end);
  if (start_ref == 0 || end_ref == 0) return false;

  dtNavMeshQuery* query = mesh->query();
  dtPolyRef polys[NavMeshData::kMaxPathPolygons];
  int count = 0;
  DtPoint s(start), e(end);
  if (dtStatusFailed(query->findPath(start_ref, end_ref, s.v, e.v, &filter, polys, &count,
                                     NavMeshData::kMaxPathPolygons)) ||
      count == 0)
    return false;
  // Detour reports success even when it cannot reach the goal, so only the last polygon tells.
  bool partial = polys[count - 1] != end_ref;
  if (partial) {
    // The search stopped short: the path ends where its last polygon comes nearest the target.
    float closest[3];
    if (dtStatusFailed(query->closestPointOnPoly(polys[count - 1], e.v, closest, nullptr))) return false;
    e = DtPoint(FromDt(closest));
  }

  float corners[NavMeshData::kMaxCorners * 3];
  int corner_count = 0;
  if (dtStatusFailed(query->findStraightPath(s.v, e.v, polys, count, corners, nullptr, nullptr, &corner_count,
                                             NavMeshData::kMaxCorners)))
    return false;
  // Corners are packed x, y, z: corner 2 starts at corners[6].
  for (int i = 0; i < corner_count; ++i) path.corners_.push_back(FromDt(corners + 3 * i));
  path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace engine
