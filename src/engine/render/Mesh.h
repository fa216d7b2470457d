#pragma once
// Triangle geometry shared by mesh colliders and drawing stand-ins: vertices, triangle indices
// (three per triangle, clockwise seen from the front), normals and texture coordinates. Renderers
// take their bounds from it.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class Mesh : public Object {
  LANTERN_OBJECT(Mesh, Object)

  Mesh() = default;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> v);
  const std::vector<int>& triangles() const { return triangles_; }
  // Indices outside the vertex list, or a count that is not a multiple of three, throw
  // ArgumentException and leave the mesh unchanged.
  void SetTriangles(std::vector<int> t);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); }
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUv(std::vector<Vector2> uv) { uv_ = std::move(uv); }

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  Bounds bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Area-weighted face normals averaged per vertex.
  void RecalculateNormals();
  void Clear();

  // Bumped by every change, so that users of the geometry (colliders) know to rebuild.
  uint32_t version() const { return version_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  Bounds bounds_;
  uint32_t version_ = 0;
};

}  // namespace engine
