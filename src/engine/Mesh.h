#pragma once
// Geometry as plain data: vertices, triangles (three vertex indices each, clockwise seen from the
// front), normals, texture coordinates and the bounds around the vertices. Renderers take their
// bounds from it and mesh colliders their shape.

#include "engine/Object.h"
#include "engine/Type.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Mesh : public Object {
  LANTERN_OBJECT(Mesh, Object)

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Recalculates the bounds. Refused (error line) when the triangles refer beyond the new vertices.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<int>& triangles() const { return triangles_; }
  // Refused (error line) unless a multiple of three indices, each naming a vertex.
  void SetTriangles(std::vector<int> triangles);
  // Normals and texture coordinates are one per vertex, or none; other lengths are refused.
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUv(std::vector<Vector2> uv);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  Bounds bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }

  void RecalculateBounds();
  // Per vertex, the area-weighted sum of the normals of the triangles that use it.
  void RecalculateNormals();
  void Clear();

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  Bounds bounds_;
};

}  // namespace engine
