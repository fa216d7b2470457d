#pragma once
// Meshes made in code for tests and benchmarks: a sphere subdivided from an icosahedron, a torus
// and a terrain grid, each with normals and texture coordinates and front faces outwards (up).

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace lantern_test {

// Two triangles per cell of a grid of (columns + 1) x (rows + 1) vertices stored column by column
// (vertex i * (rows + 1) + j at column i, row j). By the engine's clockwise rule they face
// Cross(row direction, column direction).
inline std::vector<int> GridTriangles(int columns, int rows) {
  std::vector<int> triangles;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      int a = i * (rows + 1) + j, b = a + 1, d = a + rows + 1, c = d + 1;
      triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
  return triangles;
}

// Radius 0.5 at the origin: 20 triangles, each split in four `subdivisions` times (5 gives 20,480).
inline engine::Mesh* SubdividedSphere(int subdivisions, std::string name = "Test Sphere") {
  using engine::Vector3;
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vector3& p : points) p = p.normalized();
  std::vector<int> faces = {0, 11, 5, 0, 5, 1,  0, 1, 7,   0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4,
                            11, 10, 2, 10, 7, 6, 7, 1, 8, 3, 9, 4,  3, 4, 2,   3, 2, 6, 3, 6, 8,
                            3, 8, 9,  4, 9, 5,  2, 4, 11, 6, 2, 10, 8, 6, 7,  9, 8, 1};
  // Each face turned to the engine's winding: its normal by the clockwise rule points outwards.
  for (size_t i = 0; i < faces.size(); i += 3) {
    const Vector3 &a = points[faces[i]], &b = points[faces[i + 1]], &c = points[faces[i + 2]];
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c) < 0) std::swap(faces[i + 1], faces[i + 2]);
  }
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      auto key = std::minmax(a, b);
      auto it = middles.find(key);
      if (it != middles.end()) return it->second;
      points.push_back(((points[a] + points[b]) * 0.5f).normalized());
      return middles[key] = static_cast<int>(points.size()) - 1;
    };
    std::vector<int> finer;
    for (size_t i = 0; i < faces.size(); i += 3) {
      int a = faces[i], b = faces[i + 1], c = faces[i + 2];
      int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
      finer.insert(finer.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    faces = std::move(finer);
  }
  std::vector<Vector3> vertices;
  std::vector<engine::Vector2> uv;
  for (const Vector3& p : points) {
    vertices.push_back(p * 0.5f);
    uv.push_back({0.5f + std::atan2(p.z, p.x) / (2 * std::numbers::pi_v<float>),
                  0.5f + std::asin(engine::Mathf::Clamp(p.y, -1.0f, 1.0f)) / std::numbers::pi_v<float>});
  }
  auto* mesh = new engine::Mesh();
  mesh->SetName(std::move(name));
  mesh->SetVertices(vertices);
  mesh->SetNormals(points);
  mesh->SetUv(uv);
  mesh->SetTriangles(faces);
  return mesh;
}

// Around the y axis: `rings` segments along the ring of radius `radius`, `sides` around its tube
// of radius `tube`; seams duplicated for the texture coordinates.
inline engine::Mesh* Torus(int rings, int sides, float radius = 1.0f, float tube = 0.25f, std::string name = "Test Torus") {
  using engine::Vector3;
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector2> uv;
  for (int i = 0; i <= rings; ++i) {
    double u = 2 * std::numbers::pi * i / rings;
    Vector3 out(static_cast<float>(std::cos(u)), 0, static_cast<float>(std::sin(u)));
    for (int j = 0; j <= sides; ++j) {
      double v = 2 * std::numbers::pi * j / sides;
      Vector3 n = out * static_cast<float>(std::cos(v)) + Vector3::up() * static_cast<float>(std::sin(v));
      vertices.push_back(out * radius + n * tube);
      normals.push_back(n);
      uv.push_back({static_cast<float>(i) / rings, static_cast<float>(j) / sides});
    }
  }
  std::vector<int> triangles = GridTriangles(rings, sides);
  auto* mesh = new engine::Mesh();
  mesh->SetName(std::move(name));
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetUv(uv);
  mesh->SetTriangles(triangles);
  return mesh;
}

// A grid of columns x rows cells of size 1 over x and z from the origin, facing up, its heights
// rolling hills from the noise function (up to `height` high).
inline engine::Mesh* TerrainGrid(int columns, int rows, float height = 4.0f, std::string name = "Test Terrain") {
  using engine::Vector3;
  std::vector<Vector3> vertices;
  std::vector<engine::Vector2> uv;
  for (int i = 0; i <= columns; ++i)
    for (int j = 0; j <= rows; ++j) {
      float x = static_cast<float>(i), z = static_cast<float>(j);
      vertices.push_back({x, height * engine::Mathf::PerlinNoise(x * 0.05f, z * 0.05f), z});
      uv.push_back({x / columns, z / rows});
    }
  std::vector<int> triangles = GridTriangles(columns, rows);
  auto* mesh = new engine::Mesh();
  mesh->SetName(std::move(name));
  mesh->SetVertices(vertices);
  mesh->SetUv(uv);
  mesh->SetTriangles(triangles);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace lantern_test
