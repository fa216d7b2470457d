#pragma once
// Makes coarser versions of triangle meshes by collapsing edges, for the levels of detail of an
// object: from a readable engine mesh on the main thread (Simplify), or from plain arrays in a job
// record on a worker thread (SimplifyJob). Both reduce through ReduceArrays, which prices and
// collapses edges in three passes over the triangles and then assembles compact arrays; CreateMesh
// and WriteMesh turn those back into an engine mesh.
//
// The class keeps no state between calls: several jobs with their own records may run at once.

#include "lod/simplifier/MeshArrays.h"

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Mesh;
}

namespace lod {

class SimplifyJobRecord;

class LodMeshSimplifier {
 public:
  static constexpr const char* kNotReadable = "Mesh simplifier: the data of mesh '{}' cannot be read; it is returned unchanged";
  static constexpr const char* kNoPositions = "Mesh simplifier: the mesh has no vertices; it is returned unchanged";
  static constexpr const char* kMissingEntry = "Mesh simplifier job: the required entry '{}' is missing";
  static constexpr const char* kStartText = "started ";
  static constexpr const char* kJobStartText = "job started ";
  static constexpr const char* kTimeSeparator = " | ";
  // The summary line: "Mesh simplified at compression 1: vertices 2562 -> 700, triangles 5120 ->
  // 1380 | started <time>, finished <time>".
  static constexpr const char* kSummaryCompression = "Mesh simplified at compression ";
  static constexpr const char* kSummaryVertices = ": vertices ";
  static constexpr const char* kSummaryArrow = " -> ";
  static constexpr const char* kSummaryTriangles = ", triangles ";
  static constexpr const char* kSummaryFinished = ", finished ";

  // The reduced mesh: a new one, or with `inPlace` nonzero the source overwritten. A larger
  // compression (above 0) gives a coarser mesh; `extra` above 0 also removes small disconnected
  // parts, the more the larger it is (up to 5). The weights scale the costs that protect normals,
  // texture coordinates, the shape (size, edge length, curvature) and seams. A mesh whose data
  // cannot be read comes back unchanged, with an error line; a null mesh throws.
  static engine::Mesh* Simplify(engine::Mesh* mesh, int recalculateNormals, int inPlace, float compression,
                                float extra, float normalWeight, float uvWeight, float shapeWeight, float seamWeight);
  static engine::Mesh* Simplify(engine::Mesh* mesh, int recalculateNormals, int inPlace, float compression,
                                float extra);

  // W1 to W8 from w = 0.12 / (compression + 0.5): a larger compression lowers every cost.
  static CollapseWeights PassWeights(float compression, float normalWeight, float uvWeight, float shapeWeight,
                                     float seamWeight);

  // The pipeline behind Simplify. A source without normals has them recalculated first, in place
  // or not, since the costs need them.
  static engine::Mesh* SimplifyMesh(engine::Mesh* mesh, int recalculateNormals, int inPlace, float compression,
                                    float extra, const CollapseWeights& weights);

  // The worker's entry: reduces what the record holds and writes the results back into it, then
  // marks it done (also when it failed). Touches no engine object and never the log.
  static void SimplifyJob(std::shared_ptr<SimplifyJobRecord> job);

  // The arrays of a mesh as the reduction takes them, with its bind poses and sub-mesh offsets
  // (entry i is where sub-mesh i starts in the joined triangle list). A mesh with vertices but no
  // normals has its normals recalculated first; one without vertices gives empty arrays.
  static MeshArrays ReadMesh(engine::Mesh& mesh, std::vector<engine::Matrix4x4>& bindposes,
                             std::vector<int>& subMeshOffsets);

  // A new mesh written by WriteMesh.
  static engine::Mesh* CreateMesh(const MeshArrays& arrays, const std::vector<engine::Matrix4x4>& bindposes,
                                  std::vector<int>& subMeshOffsets, int recalculateNormals);
  // Sets the arrays on the mesh: the channels that are not empty, the triangles by sub-mesh (a
  // negative offset is raised to 0 and stored back), normals recalculated when asked or missing,
  // then tangents. An offset beyond the triangle list throws IndexOutOfRangeException before the
  // mesh is touched.
  static void WriteMesh(engine::Mesh& mesh, const MeshArrays& arrays, const std::vector<engine::Matrix4x4>& bindposes,
                        std::vector<int>& subMeshOffsets, int recalculateNormals);

  // The text, the separator and the current time, as one log line.
  static void LogWithTime(std::string_view text);
  // The local date and time, to the millisecond; safe on any thread.
  static std::string TimeText();

  // --- The reduction core ---

  // Collapses edges of the mesh and returns the reduced arrays. The mesh's positions come back
  // quantised to the bounds and its triangles with collapsed corners pointing at their targets;
  // the offsets are rewritten to the returned triangle list. Throws IndexOutOfRangeException for
  // a triangle index outside the positions or an offset outside the triangle list, and
  // ArgumentException for a channel that does not hold one entry per vertex, a triangle list that
  // is not whole triangles, or triangles without offsets.
  static MeshArrays ReduceArrays(MeshArrays& mesh, float compression, float extra, const CollapseWeights& weights,
                                 std::vector<int>& subMeshOffsets, const engine::Bounds& bounds);

  // --- Assembly of the reduced arrays ---

  // 0.5 |B - A| |C - A| sin(angle at A); 0 when a side is too short to have a direction. Taken as
  // half the cross product's length: the same quantity without the angle's arc cosine, which loses
  // its digits on thin and flat triangles. The cross product is formed in double, where the
  // products of float coordinates are exact, so that the area is the exact one rounded once: in
  // float, the cross product's rounding is on the scale of the sides' product, which on a thin
  // triangle is far above its area. Defined here so that the reduction's loops inline it.
  static float TriangleArea(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    const engine::Vector3 ab = b - a, ac = c - a;
    constexpr float kNoDirection = engine::Vector3::kEpsilonNormalSqrt * engine::Vector3::kEpsilonNormalSqrt;
    if (ab.sqrMagnitude() * ac.sqrMagnitude() < kNoDirection) return 0.0f;
    const double x = static_cast<double>(ab.y) * ac.z - static_cast<double>(ab.z) * ac.y;
    const double y = static_cast<double>(ab.z) * ac.x - static_cast<double>(ab.x) * ac.z;
    const double z = static_cast<double>(ab.x) * ac.y - static_cast<double>(ab.y) * ac.x;
    return static_cast<float>(0.5 * std::sqrt(x * x + y * y + z * z));
  }

  // Emits every vertex not removed, in index order, into `out` (emptied first), taking its
  // position, uv entries and colour from its sources and its own normal and bone weights; a
  // channel is emitted only when it carries something (a uv coordinate or a colour's red, green
  // or blue other than 0). indexMap gets each input vertex's output index, -1 when removed.
  static void CompactVertices(std::vector<int>& indexMap, const VertexArrays& source, const std::vector<char>& removed,
                              const VertexSources& sources, VertexArrays& out);
  // Appends the triangles whose corners all survive as three different vertices, with their
  // group ids (-1: none), and points the offsets into the new list.
  static void RebuildTriangles(const std::vector<int>& triangles, const std::vector<int>& indexMap, std::vector<int>& out,
                               std::vector<int>& subMeshOffsets, const std::vector<int>& groupOf,
                               std::vector<int>& groupIds);
  // Drops triangles of zero area (a later sub-mesh's offset moves down with them), then vertices
  // no triangle uses.
  static void DropDegenerateTriangles(MeshArrays& mesh, std::vector<int>& subMeshOffsets, std::vector<int>& groupIds);
  // The removal limit of small parts: e x Clamp(extra, 0, 5) x 0.0028, e = compression / 2 (cubed
  // below 1).
  static float SmallPartLimit(float extra, float compression);
  // With extra above 0, removes the triangles of every group whose area, in bounds-sized units,
  // over its triangle count ^ 0.33, over the whole area, is below SmallPartLimit. Triangles without
  // a group count as one group. Vertices stay: RemoveUnusedVertices follows.
  static void RemoveSmallParts(const std::vector<engine::Vector3>& positions, std::vector<int>& triangles,
                               std::vector<int>& subMeshOffsets, std::vector<int>& groupIds, float extra,
                               const engine::Vector3& inverseSize, float compression);

  // Removes the vertices no triangle uses from the positions and every attribute list that is not
  // empty, keeping the others' order, and renumbers the triangles. The per-sub-mesh and keyed
  // forms do the same for triangles held in several lists. A triangle index outside the vertices
  // throws IndexOutOfRangeException and an attribute list of another length ArgumentException,
  // both before anything changes.
  static void RemoveUnusedVertices(MeshArrays& mesh);
  static void RemoveUnusedVerticesSubmeshes(VertexArrays& vertices, std::vector<std::vector<int>>& submeshes);
  // `keyed` maps any key to a std::vector<int> of triangle indices.
  template <typename Table>
  static void RemoveUnusedVerticesKeyed(VertexArrays& vertices, Table& keyed) {
    std::vector<std::vector<int>*> lists;
    for (auto& entry : keyed) lists.push_back(&entry.second);
    RemoveUnusedVertices(vertices, lists);
  }

 private:
  static void RemoveUnusedVertices(VertexArrays& vertices, const std::vector<std::vector<int>*>& triangleLists);
  static std::string SummaryLine(float compression, size_t positionsBefore, size_t positionsAfter,
                                 size_t trianglesBefore, size_t trianglesAfter, const std::string& startText);
};

}  // namespace lod
