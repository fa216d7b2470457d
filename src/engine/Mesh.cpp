/*
 * Stores mesh data behind setters that check a new list before taking it, so a refused call logs
 * an error and leaves the old data whole. Triangles are checked against the vertices and the other
 * way round, which fixes the order of calls: to grow a mesh set the vertices first, to shrink it
 * set the triangles first or call Clear. Bounds follow the vertices, while normals are recomputed
 * on request.
 */
#include "engine/Mesh.h"

#include "engine/Debug.h"

namespace engine {

LANTERN_REGISTER(Mesh) {
  t.Field("vertices", &Mesh::vertices_, Access::Private);
  t.Field("triangles", &Mesh::triangles_, Access::Private);
  t.Field("normals", &Mesh::normals_, Access::Private);
  t.Field("uv", &Mesh::uv_, Access::Private);
  t.Field("bounds", &Mesh::bounds_, Access::Private);
}

namespace {
bool IndicesFit(const std::vector<int>& triangles, size_t vertex_count) {
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertex_count) return false;
  return true;
}
}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // Triangles 0, 1, 2 need at least three vertices, so a list of two is refused. Normals and
  // texture coordinates are not resized here; set them again after the vertex count changes.
  if (!IndicesFit(triangles_, vertices.size())) {
    Debug::LogError("Mesh.vertices is too small: the triangles refer to vertices beyond it.");
    return;
  }
  vertices_ = std::move(vertices);
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  // Seven indices are refused; an empty list passes and removes the triangles.
  if (triangles.size() % 3 != 0) {
    Debug::LogError("Failed setting triangles: the number of indices must be a multiple of 3.");
    return;
  }
  if (!IndicesFit(triangles, vertices_.size())) {
    Debug::LogError("Failed setting triangles: some indices refer to vertices out of bounds.");
    return;
  }
  triangles_ = std::move(triangles);
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!normals.empty() && normals.size() != vertices_.size()) {
    Debug::LogError("Mesh.normals needs one entry per vertex.");
    return;
  }
  normals_ = std::move(normals);
}

void Mesh::SetUv(std::vector<Vector2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size()) {
    Debug::LogError("Mesh.uv needs one entry per vertex.");
    return;
  }
  uv_ = std::move(uv);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, not from zero, so the origin is not drawn into the box: x values 2
  // and 5 give 2 to 5.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices_.size());
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Unnormalised: its length is twice the triangle's area, which weights the sum.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // A corner shared by triangles of area 2 and 0.5 receives vectors of length 4 and 1, so the
    // larger face dominates its direction.
    sum[a] += n;
    sum[b] += n;
    sum[c] += n;
  }
  for (Vector3& n : sum) n = n.normalized();
  normals_ = std::move(sum);
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  bounds_ = Bounds();
}

}  // namespace engine
