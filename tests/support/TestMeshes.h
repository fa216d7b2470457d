#pragma once
// Meshes made in code for tests and benchmarks: a sphere subdivided from an icosahedron, a torus,
// a cube and a globe with seams, and a terrain grid, each with normals and texture coordinates and
// front faces outwards (up).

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

// A named mesh of these channels (normals recalculated when none are given).
inline engine::Mesh* MakeMesh(std::string name, const std::vector<engine::Vector3>& vertices,
                              const std::vector<engine::Vector3>& normals, const std::vector<engine::Vector2>& uv,
                              const std::vector<int>& triangles) {
  auto* mesh = new engine::Mesh();
  mesh->SetName(std::move(name));
  mesh->SetVertices(vertices);
  if (!normals.empty()) mesh->SetNormals(normals);
  mesh->SetUv(uv);
  mesh->SetTriangles(triangles);
  if (normals.empty()) mesh->RecalculateNormals();
  return mesh;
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
  return MakeMesh(std::move(name), vertices, points, uv, faces);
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
  return MakeMesh(std::move(name), vertices, normals, uv, triangles);
}

// A cube of size 1 at the origin whose six faces are grids of cells x cells squares, each face
// with vertices of its own: every edge of the cube is a seam of normals and texture coordinates.
// Coordinates are snapped to the grid, so that faces meeting at an edge put their vertices at one
// position exactly (sums of 1 / cells reach it a unit in the last place apart).
inline engine::Mesh* SeamedCube(int cells, std::string name = "Test Cube") {
  using engine::Vector3;
  // Per face: its normal and the directions of its columns and rows, Cross(row, column) = normal.
  const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                               {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  auto snap = [cells](float c) {
    return static_cast<float>(std::lround((static_cast<double>(c) + 0.5) * cells)) / static_cast<float>(cells) - 0.5f;
  };
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector2> uv;
  std::vector<int> triangles;
  for (const auto& [normal, column, row] : faces) {
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i <= cells; ++i)
      for (int j = 0; j <= cells; ++j) {
        const float u = static_cast<float>(i) / static_cast<float>(cells), v = static_cast<float>(j) / static_cast<float>(cells);
        const Vector3 p = normal * 0.5f + column * (u - 0.5f) + row * (v - 0.5f);
        vertices.push_back({snap(p.x), snap(p.y), snap(p.z)});
        normals.push_back(normal);
        uv.push_back({u, v});
      }
    for (int index : GridTriangles(cells, cells)) triangles.push_back(first + index);
  }
  return MakeMesh(std::move(name), vertices, normals, uv, triangles);
}

// Radius 0.5 at the origin, in `segments` meridians and `rings` bands of latitude: the first
// meridian is there twice (u = 0 and u = 1), and each pole is a row of segments + 1 vertices at
// one position, one per meridian, as a texture-mapped globe is made.
inline engine::Mesh* GlobeSphere(int segments, int rings, std::string name = "Test Globe") {
  using engine::Vector3;
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector2> uv;
  for (int i = 0; i <= segments; ++i) {
    const double longitude = 2 * std::numbers::pi * (i % segments) / segments;
    for (int j = 0; j <= rings; ++j) {
      const double latitude = std::numbers::pi * (static_cast<double>(j) / rings - 0.5);
      Vector3 n(static_cast<float>(std::cos(latitude) * std::cos(longitude)), static_cast<float>(std::sin(latitude)),
                static_cast<float>(std::cos(latitude) * std::sin(longitude)));
      if (j == 0 || j == rings) n = Vector3(0, j == 0 ? -1.0f : 1.0f, 0);
      vertices.push_back(n * 0.5f);
      normals.push_back(n);
      uv.push_back({static_cast<float>(i) / segments, static_cast<float>(j) / rings});
    }
  }
  return MakeMesh(std::move(name), vertices, normals, uv, GridTriangles(segments, rings));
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
  return MakeMesh(std::move(name), vertices, {}, uv, triangles);
}

}  // namespace lantern_test
