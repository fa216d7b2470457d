#pragma once
// The uv and sub-mesh helpers of the LOD tools (members of LodToolExtensions): the first uv
// channel's bounds, range test, clamping and wrapping, placing a sub-mesh's uvs into an atlas
// rectangle, merging and removing sub-meshes, and removing the triangles of one sub-mesh that
// other meshes cover within a small distance (hidden surface under a layer placed over it). The
// operations that make a new mesh leave the given one unchanged.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <vector>

namespace engine {
class Mesh;
}

namespace lod {

struct VertexArrays;

class LodSubmeshTools {
 public:
  // Covering surfaces face the same way as the covered triangle within this angle, in degrees.
  static constexpr float kCoverAngle = 60;
  // A hit point counts as inside a cover triangle up to this sum of its coordinates.
  static constexpr float kInsideSlack = 1.01f;

  // The covers of RemoveCoveredTriangles in one space: their triangles and each one's box.
  struct CoverGeometry {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Vector3> boxMin, boxMax;
    float tolerance = 0;
  };

  // (min u, min v, max u, max v) of the first channel, always holding the unit square.
  static engine::Vector4 UvBounds(const engine::Mesh& mesh);
  static bool UvsInUnitSquare(const engine::Mesh& mesh);
  static void ClampUvs(engine::Mesh& mesh);
  // Values above 1 end in (0, 1], below 0 in [0, 1); one a whole unit cannot move stays.
  static void WrapUvs(engine::Mesh& mesh);
  // The sub-mesh's vertices' uvs, clamped to the unit square, placed into the rectangle (vertices
  // shared with other sub-meshes move too). Nothing for a sub-mesh the mesh does not have.
  static void RemapSubmeshUvs(engine::Mesh& mesh, int submesh, const engine::Rect& rect);
  // The source's triangles join the target's and the sub-meshes after the source move down one.
  // Nothing for a negative index or a sub-mesh merged into itself.
  static void MergeSubmeshInto(engine::Mesh& mesh, int source, int target);
  // A copy without the listed sub-meshes (indices naming none are ignored) and without the
  // vertices that only they used.
  static engine::Mesh* RemoveSubmeshes(engine::Mesh& mesh, const std::vector<int>& submeshes);
  // A copy whose sub-mesh loses every triangle that the covers (sub-mesh coverSubmeshes[i] of
  // covers[i], placed by coverMatrices[i]) cover within `tolerance` along its normal, the mesh
  // placed by meshMatrix; null for a sub-mesh the mesh does not have, no covers, or cover lists of
  // different lengths. A mesh without normals gets them recalculated.
  static engine::Mesh* RemoveCoveredTriangles(engine::Mesh& mesh, int submesh, const engine::Matrix4x4& meshMatrix,
                                              const std::vector<engine::Mesh*>& covers,
                                              const std::vector<int>& coverSubmeshes,
                                              const std::vector<engine::Matrix4x4>& coverMatrices, float tolerance);

  // The steps of the cover test: a triangle is covered when its centroid and its three corners
  // all are; a point when a candidate facing the same way lies in front of it within the
  // tolerance over it.
  static bool IsTriangleCovered(const CoverGeometry& covers, const engine::Vector3& p, const engine::Vector3& q,
                                const engine::Vector3& r);
  static bool IsPointCovered(const CoverGeometry& covers, const std::vector<int>& candidates,
                             const engine::Vector3& point, const engine::Vector3& direction);
  // The cover triangles (by index) whose boxes overlap the corners' box grown by the tolerance.
  static std::vector<int> CandidateTriangles(const CoverGeometry& covers, const engine::Vector3& p,
                                             const engine::Vector3& q, const engine::Vector3& r);
  // Zero for a triangle without area, which therefore covers nothing.
  static engine::Vector3 TriangleNormal(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
  // Along d from p to the plane through a with normal m; +infinity when d runs along the plane.
  static float RaySurfaceDistance(const engine::Vector3& p, const engine::Vector3& d, const engine::Vector3& a,
                                  const engine::Vector3& m);

 private:
  static VertexArrays ReadVertices(const engine::Mesh& mesh);
  // The copy gets the vertices and one sub-mesh per triangle list, then normals (when it has
  // none), tangents and bounds.
  static void WriteResult(engine::Mesh& copy, const VertexArrays& vertices,
                          const std::vector<std::vector<int>>& submeshes);
};

}  // namespace lod
