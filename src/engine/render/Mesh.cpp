#include "engine/render/Mesh.h"

#include "engine/core/Exceptions.h"

#include <string>

namespace engine {

// Registered so that a copy (Instantiate, a mesh filter's own mesh) carries the geometry.
LANTERN_REGISTER(Mesh) {
  t.Field("vertices", &Mesh::vertices_, Access::Private);
  t.Field("triangles", &Mesh::triangles_, Access::Private);
  t.Field("normals", &Mesh::normals_, Access::Private);
  t.Field("uv", &Mesh::uv_, Access::Private);
  t.Field("bounds", &Mesh::bounds_, Access::Private);
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // Triangles that point past the new vertex list would be unusable: the platform drops them too.
  for (int i : triangles_)
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
      triangles_.clear();
      break;
    }
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int> t) {
  if (t.size() % 3 != 0) throw ArgumentException("Mesh triangles: the index count must be a multiple of three.");
  for (int i : t)
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size())
      throw ArgumentException("Mesh triangles: index " + std::to_string(i) + " is out of bounds of the vertices.");
  triangles_ = std::move(t);
  ++version_;
}

void Mesh::RecalculateBounds() {
  ++version_;
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const Vector3& a = vertices_[triangles_[i]];
    const Vector3& b = vertices_[triangles_[i + 1]];
    const Vector3& c = vertices_[triangles_[i + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);  // length is twice the area: larger faces weigh more
    for (int k = 0; k < 3; ++k) normals_[triangles_[i + k]] += n;
  }
  for (Vector3& n : normals_) n = n.normalized();
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  bounds_ = Bounds();
  ++version_;
}

}  // namespace engine
