/*
 * Measures and edits a mesh's uvs, merges submeshes, and builds copies without chosen submeshes or
 * without triangles hidden just behind other surfaces. The uv edits and the merge change the mesh
 * passed in, while the two removals return a new one. Both removals share a path: ReadVertices
 * gathers the vertex arrays, the triangle lists are cut, LodMeshSimplifier drops unused vertices,
 * and WriteResult fills the copy.
 */
#include "lod/tools/LodSubmeshTools.h"

#include "lod/simplifier/LodMeshSimplifier.h"
#include "lod/simplifier/MeshArrays.h"
#include "lod/tools/LodMeshTools.h"
#include "lod/tools/LodVectorTools.h"

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace lod {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// Shifts by whole units into 0 to 1, keeping both ends: 2.25 becomes 0.25, -0.25 becomes 0.75, and
// 2 stops at 1.
float WrapUnit(float value) {
  // A value that a whole unit cannot move would never leave its loop.
  if (!std::isfinite(value) || value + 1.0f == value || value - 1.0f == value) return value;
  while (value > 1) value -= 1;
  while (value < 0) value += 1;
  return value;
}

}  // namespace

// The box starts as the unit square and can only grow, so a mesh without uvs gives (0, 0, 1, 1).
engine::Vector4 LodSubmeshTools::UvBounds(const Mesh& mesh) {
  engine::Vector4 box(0, 0, 1, 1);
  for (const Vector2& uv : mesh.uv()) {
    box.x = std::min(box.x, uv.x);
    box.y = std::min(box.y, uv.y);
    box.z = std::max(box.z, uv.x);
    box.w = std::max(box.w, uv.y);
  }
  return box;
}

// True for a mesh without uvs; a NaN coordinate gives false.
bool LodSubmeshTools::UvsInUnitSquare(const Mesh& mesh) {
  return std::all_of(mesh.uv().begin(), mesh.uv().end(),
                     [](const Vector2& uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; });
}

void LodSubmeshTools::ClampUvs(Mesh& mesh) {
  std::vector<Vector2> uv = mesh.uv();
  for (Vector2& c : uv) c = Vector2(engine::Mathf::Clamp01(c.x), engine::Mathf::Clamp01(c.y));
  mesh.SetUv(std::move(uv));
}

void LodSubmeshTools::WrapUvs(Mesh& mesh) {
  std::vector<Vector2> uv = mesh.uv();
  for (Vector2& c : uv) c = Vector2(WrapUnit(c.x), WrapUnit(c.y));
  mesh.SetUv(std::move(uv));
}

void LodSubmeshTools::RemapSubmeshUvs(Mesh& mesh, int submesh, const engine::Rect& rect) {
  if (submesh < 0 || submesh >= mesh.subMeshCount()) return;
  // Each vertex is gathered once because the remap must not repeat: with x 0.5 and width 0.5, 0.5
  // becomes 0.75, and a second pass for a neighbouring triangle would make it 0.875.
  std::vector<int> order;
  std::unordered_set<int> seen;
  for (int v : mesh.GetTriangles(submesh))
    if (seen.insert(v).second) order.push_back(v);
  std::vector<Vector2> uv = mesh.uv();
  for (int v : order) {
    if (v >= static_cast<int>(uv.size())) continue;
    uv[v] = Vector2(engine::Mathf::Clamp01(uv[v].x) * rect.width + rect.x,
                    engine::Mathf::Clamp01(uv[v].y) * rect.height + rect.y);
  }
  mesh.SetUv(std::move(uv));
}

// The target's index drops by one when it lies above the source: with submeshes A, B, C, merging 0
// into 2 leaves B in slot 0 and C+A in slot 1.
void LodSubmeshTools::MergeSubmeshInto(Mesh& mesh, int source, int target) {
  // Into itself the source would lose its triangles with the move down.
  if (source < 0 || target < 0 || source == target) return;
  std::vector<int> merged = mesh.GetTriangles(target);
  const std::vector<int> moved = mesh.GetTriangles(source);
  merged.insert(merged.end(), moved.begin(), moved.end());
  mesh.SetTriangles(std::move(merged), target);
  const int count = mesh.subMeshCount();
  // Going upwards, each slot takes its upper neighbour before that one is overwritten. The last
  // slot is then left over and is emptied.
  for (int s = source; s + 1 < count; ++s) mesh.SetTriangles(mesh.GetTriangles(s + 1), s);
  mesh.SetTriangles(std::vector<int>{}, count - 1);
  mesh.SetSubMeshCount(count - 1);
}

VertexArrays LodSubmeshTools::ReadVertices(const Mesh& mesh) {
  VertexArrays v;
  v.positions = mesh.vertices();
  v.normals = mesh.normals();
  v.uv = {mesh.uv(), mesh.uv2(), mesh.uv3(), mesh.uv4()};
  v.colours = mesh.colors32();
  v.boneWeights = mesh.boneWeights();
  return v;
}

// The old triangles go before the new positions arrive, since their indices could point past a
// shorter vertex array. Tangents are rebuilt because VertexArrays is filled without them.
void LodSubmeshTools::WriteResult(Mesh& copy, const VertexArrays& vertices,
                                  const std::vector<std::vector<int>>& submeshes) {
  copy.SetUv4({});
  copy.SetUv3({});
  copy.SetUv2({});
  copy.SetBoneWeights({});
  copy.SetColors32({});
  copy.SetNormals({});
  copy.SetTangents({});
  copy.SetTriangles(std::vector<int>{});
  copy.SetVertices(vertices.positions);
  if (!vertices.normals.empty()) copy.SetNormals(vertices.normals);
  if (!vertices.uv[0].empty()) copy.SetUv(vertices.uv[0]);
  if (!vertices.uv[1].empty()) copy.SetUv2(vertices.uv[1]);
  if (!vertices.uv[2].empty()) copy.SetUv3(vertices.uv[2]);
  if (!vertices.uv[3].empty()) copy.SetUv4(vertices.uv[3]);
  if (!vertices.colours.empty()) copy.SetColors32(vertices.colours);
  if (!vertices.boneWeights.empty()) copy.SetBoneWeights(vertices.boneWeights);
  copy.SetSubMeshCount(static_cast<int>(submeshes.size()));
  for (size_t s = 0; s < submeshes.size(); ++s) copy.SetTriangles(submeshes[s], static_cast<int>(s));
  if (vertices.normals.empty()) copy.RecalculateNormals();
  LodMeshTools::RecalculateTangents(copy);
  copy.RecalculateBounds();
}

// Listed indices that the mesh does not have match nothing, and repeats do no harm.
Mesh* LodSubmeshTools::RemoveSubmeshes(Mesh& mesh, const std::vector<int>& submeshes) {
  Mesh* copy = engine::Object::Instantiate(&mesh);
  VertexArrays vertices = ReadVertices(mesh);
  std::vector<std::vector<int>> kept;
  for (int s = 0; s < copy->subMeshCount(); ++s)
    if (std::find(submeshes.begin(), submeshes.end(), s) == submeshes.end()) kept.push_back(copy->GetTriangles(s));
  LodMeshSimplifier::RemoveUnusedVerticesSubmeshes(vertices, kept);
  WriteResult(*copy, vertices, kept);
  return copy;
}

// The matrices must bring the mesh and the covers into one common space, in which the tolerance is
// measured. The three cover lists run in parallel; differing lengths, no covers or an unknown
// submesh give nullptr.
Mesh* LodSubmeshTools::RemoveCoveredTriangles(Mesh& mesh, int submesh, const engine::Matrix4x4& meshMatrix,
                                              const std::vector<Mesh*>& covers, const std::vector<int>& coverSubmeshes,
                                              const std::vector<engine::Matrix4x4>& coverMatrices, float tolerance) {
  if (submesh < 0 || submesh >= mesh.subMeshCount() || covers.empty() || coverSubmeshes.size() != covers.size() ||
      coverMatrices.size() != covers.size())
    return nullptr;
  Mesh* copy = engine::Object::Instantiate(&mesh);
  if (mesh.normals().empty()) mesh.RecalculateNormals();
  VertexArrays vertices = ReadVertices(mesh);
  std::vector<std::vector<int>> triangles;
  for (int s = 0; s < mesh.subMeshCount(); ++s) triangles.push_back(mesh.GetTriangles(s));

  CoverGeometry geometry;
  geometry.tolerance = tolerance;
  int offset = 0;
  const Mesh* previous = nullptr;
  int previousCount = 0;
  for (size_t i = 0; i < covers.size(); ++i) {
    const Mesh* cover = covers[i];
    const std::vector<int> part = cover->GetTriangles(coverSubmeshes[i]);
    const bool fresh = cover != previous;
    // Consecutive entries of the same mesh share one block of vertices. For covers A, A, B with
    // 100 vertices in A, the offsets are 0, 0 and 100.
    if (fresh) offset += previousCount;
    for (int v : part) geometry.triangles.push_back(v + offset);
    if (fresh) {
      for (const Vector3& p : cover->vertices()) geometry.vertices.push_back(coverMatrices[i].MultiplyPoint3x4(p));
      previous = cover;
      previousCount = cover->vertexCount();
    }
  }
  // Box t belongs to the triangle whose indices start at 3 * t, the numbering CandidateTriangles
  // returns. The at() calls throw on a bad index, so IsPointCovered can use plain indexing.
  for (size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
    const Vector3& a = geometry.vertices.at(geometry.triangles[t]);
    const Vector3& b = geometry.vertices.at(geometry.triangles[t + 1]);
    const Vector3& c = geometry.vertices.at(geometry.triangles[t + 2]);
    geometry.boxMin.push_back(Vector3::Min(a, Vector3::Min(b, c)));
    geometry.boxMax.push_back(Vector3::Max(a, Vector3::Max(b, c)));
  }

  std::vector<int> kept;
  const std::vector<int>& own = triangles[submesh];
  for (size_t t = 0; t + 2 < own.size(); t += 3) {
    const Vector3 p = meshMatrix.MultiplyPoint3x4(vertices.positions.at(own[t]));
    const Vector3 q = meshMatrix.MultiplyPoint3x4(vertices.positions.at(own[t + 1]));
    const Vector3 r = meshMatrix.MultiplyPoint3x4(vertices.positions.at(own[t + 2]));
    if (!IsTriangleCovered(geometry, p, q, r)) kept.insert(kept.end(), {own[t], own[t + 1], own[t + 2]});
  }
  triangles[submesh] = std::move(kept);
  LodMeshSimplifier::RemoveUnusedVerticesSubmeshes(vertices, triangles);
  WriteResult(*copy, vertices, triangles);
  return copy;
}

// Samples the centre and the corners, which different cover triangles may hide; the first bare
// point ends the test. A triangle without area has a zero normal, gets an infinite ray distance
// and is kept.
bool LodSubmeshTools::IsTriangleCovered(const CoverGeometry& covers, const Vector3& p, const Vector3& q,
                                        const Vector3& r) {
  const Vector3 n = TriangleNormal(p, q, r);
  const std::vector<int> candidates = CandidateTriangles(covers, p, q, r);
  for (const Vector3& point : {(p + q + r) / 3.0f, p, q, r})
    if (!IsPointCovered(covers, candidates, point, n)) return false;
  return true;
}

// A cover must face within kCoverAngle of the direction and lie ahead of the point, no further
// than the tolerance. At distance 0 it does not count, so coinciding surfaces do not hide each
// other.
bool LodSubmeshTools::IsPointCovered(const CoverGeometry& covers, const std::vector<int>& candidates,
                                     const Vector3& point, const Vector3& direction) {
  for (int t : candidates) {
    const Vector3& a = covers.vertices[covers.triangles[3 * t]];
    const Vector3& b = covers.vertices[covers.triangles[3 * t + 1]];
    const Vector3& c = covers.vertices[covers.triangles[3 * t + 2]];
    const Vector3 m = TriangleNormal(a, b, c);
    if (m == Vector3::zero() || Vector3::Angle(direction, m) >= kCoverAngle) continue;
    const float distance = RaySurfaceDistance(point, direction, a, m);
    if (distance <= 0 || distance > covers.tolerance) continue;
    const Vector2 uv = LodVectorTools::Barycentric(point + direction * distance, a, b, c);
    if (uv.x + uv.y <= kInsideSlack && uv.y >= 0 && uv.x >= 0) return true;
  }
  return false;
}

// A cheap filter before the exact test. A hit lies at most the tolerance away along a unit normal,
// so the box grows by that much: x from 0 to 1 with tolerance 0.1 is searched from -0.1 to 1.1.
std::vector<int> LodSubmeshTools::CandidateTriangles(const CoverGeometry& covers, const Vector3& p, const Vector3& q,
                                                     const Vector3& r) {
  const Vector3 grow(covers.tolerance, covers.tolerance, covers.tolerance);
  const Vector3 lo = Vector3::Min(p, Vector3::Min(q, r)) - grow, hi = Vector3::Max(p, Vector3::Max(q, r)) + grow;
  std::vector<int> out;
  for (size_t t = 0; t < covers.boxMin.size(); ++t) {
    const Vector3& mn = covers.boxMin[t];
    const Vector3& mx = covers.boxMax[t];
    if (mx.x > lo.x && mx.y > lo.y && mx.z > lo.z && mn.x < hi.x && mn.y < hi.y && mn.z < hi.z)
      out.push_back(static_cast<int>(t));
  }
  return out;
}

// Winding decides the side: swapping b and c flips the normal. Zero marks a triangle without area,
// which IsPointCovered skips as a cover.
Vector3 LodSubmeshTools::TriangleNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Normalised by hand: the vector's own normalisation gives up on small triangles, whose
  // surfaces would then cover nothing.
  const Vector3 cross = Vector3::Cross(b - a, c - a);
  const float length = cross.magnitude();
  return length > 0 ? cross / length : Vector3::zero();
}

// Solves Dot(p + s * d - a, m) = 0 for s, which is negative for a surface behind p. With a plane
// 0.02 ahead and d tilted 60 degrees from m, s is 0.02 / 0.5 = 0.04. A parallel ray gets infinity,
// which fails the tolerance test.
float LodSubmeshTools::RaySurfaceDistance(const Vector3& p, const Vector3& d, const Vector3& a, const Vector3& m) {
  const float denominator = Vector3::Dot(d, m);
  if (denominator == 0) return std::numeric_limits<float>::infinity();
  return Vector3::Dot(a - p, m) / denominator;
}

}  // namespace lod
