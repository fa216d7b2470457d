#include "engine/render/BuiltinMeshes.h"

#include "engine/core/Ref.h"
#include "engine/core/Statics.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Segments around the round shapes' axis, and rings from pole to pole.
constexpr int kSegments = 24;
constexpr int kRings = 16;

struct Shape {
  PrimitiveType type;
  const char* name;
};
constexpr Shape kShapes[] = {
    {PrimitiveType::Sphere, "Sphere"}, {PrimitiveType::Capsule, "Capsule"}, {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Cube, "Cube"},     {PrimitiveType::Plane, "Plane"},     {PrimitiveType::Quad, "Quad"},
};

// Vertices, normals, uvs and triangles as they are built, before they become a mesh.
struct Builder {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  int Add(const Vector3& v, const Vector3& n, const Vector2& t) {
    vertices.push_back(v);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

  // A grid of (columns + 1) x (rows + 1) vertices over the rectangle centre ± u ± v, facing
  // Cross(v, u), so that its triangles run clockwise seen from the front.
  void Grid(const Vector3& centre, const Vector3& u, const Vector3& v, int columns, int rows) {
    const Vector3 normal = Vector3::Cross(v, u).normalized();
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i <= columns; ++i)
      for (int j = 0; j <= rows; ++j) {
        float s = static_cast<float>(i) / columns, t = static_cast<float>(j) / rows;
        Add(centre + u * (2 * s - 1) + v * (2 * t - 1), normal, {s, t});
      }
    for (int i = 0; i < columns; ++i)
      for (int j = 0; j < rows; ++j) {
        int a = first + i * (rows + 1) + j, b = a + 1, d = a + rows + 1, c = d + 1;
        Triangle(a, b, c);
        Triangle(a, c, d);
      }
  }

  // Rings of a round shape from the top down: ring r at height heights[r] with radius radii[r]
  // and normal direction (radial × normalRadial[r], normalUp[r]). Quads between consecutive rings;
  // a ring of radius 0 is a pole, met by triangles only.
  void Rings(const std::vector<float>& heights, const std::vector<float>& radii, const std::vector<float>& normalRadial,
             const std::vector<float>& normalUp, const std::vector<float>& vs) {
    const int first = static_cast<int>(vertices.size());
    const int rings = static_cast<int>(heights.size());
    for (int r = 0; r < rings; ++r)
      for (int i = 0; i <= kSegments; ++i) {
        // Angles in double, so the quarter turns land exactly on the axes.
        double phi = 2 * std::numbers::pi * i / kSegments;
        float c = static_cast<float>(std::cos(phi)), s = static_cast<float>(std::sin(phi));
        Vector3 n(c * normalRadial[r], normalUp[r], s * normalRadial[r]);
        Add({c * radii[r], heights[r], s * radii[r]}, n.normalized(), {static_cast<float>(i) / kSegments, vs[r]});
      }
    for (int r = 0; r + 1 < rings; ++r)
      for (int i = 0; i < kSegments; ++i) {
        int a = first + r * (kSegments + 1) + i, b = a + 1, d = a + kSegments + 1, c = d + 1;
        if (radii[r] != 0) Triangle(a, b, c);
        if (radii[r + 1] != 0) Triangle(a, c, d);
      }
  }

  // A flat disc at height y facing up (or down).
  void Cap(float y, float radius, bool up) {
    const Vector3 normal = up ? Vector3::up() : Vector3::down();
    const int centre = Add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= kSegments; ++i) {
      double phi = 2 * std::numbers::pi * i / kSegments;
      float c = static_cast<float>(std::cos(phi)), s = static_cast<float>(std::sin(phi));
      Add({c * radius, y, s * radius}, normal, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
    }
    for (int i = 0; i < kSegments; ++i) {
      int a = centre + 1 + i, b = a + 1;
      if (up)
        Triangle(centre, b, a);
      else
        Triangle(centre, a, b);
    }
  }

  Mesh* Build(const char* name) const {
    auto* mesh = new Mesh();
    mesh->SetName(name);
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    return mesh;
  }
};

// Rings of a sphere of `radius` from pole to pole, its halves pulled `offset` apart along y: the
// equator is doubled when they are, so that the side between them runs straight.
void RoundRings(Builder& b, float radius, float offset, float totalHeight) {
  std::vector<float> heights, radii, radial, up, vs;
  for (int r = 0; r <= kRings; ++r) {
    double theta = std::numbers::pi * r / kRings;
    float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
    auto ring = [&](float shift) {
      float y = c * radius + shift;
      heights.push_back(y);
      radii.push_back(r == 0 || r == kRings ? 0 : s * radius);
      radial.push_back(s);
      up.push_back(c);
      vs.push_back(y / totalHeight + 0.5f);
    };
    if (2 * r < kRings) ring(offset);
    else if (2 * r > kRings) ring(-offset);
    else {
      ring(offset);
      if (offset != 0) ring(-offset);
    }
  }
  b.Rings(heights, radii, radial, up, vs);
}

Mesh* Make(PrimitiveType type, const char* name) {
  Builder b;
  switch (type) {
    case PrimitiveType::Cube: {
      const Vector3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
      b.Grid(x, z, y, 1, 1);   // +x
      b.Grid(-x, -z, y, 1, 1); // -x
      b.Grid(y, x, z, 1, 1);   // +y
      b.Grid(-y, x, -z, 1, 1); // -y
      b.Grid(z, -x, y, 1, 1);  // +z
      b.Grid(-z, x, y, 1, 1);  // -z
      break;
    }
    case PrimitiveType::Sphere: RoundRings(b, 0.5f, 0, 1); break;
    case PrimitiveType::Capsule: RoundRings(b, 0.5f, 0.5f, 2); break;
    case PrimitiveType::Cylinder:
      b.Rings({1, -1}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {1, 0});
      b.Cap(1, 0.5f, true);
      b.Cap(-1, 0.5f, false);
      break;
    case PrimitiveType::Plane: b.Grid(Vector3::zero(), {5, 0, 0}, {0, 0, 5}, 10, 10); break;
    case PrimitiveType::Quad: b.Grid(Vector3::zero(), {0.5f, 0, 0}, {0, 0.5f, 0}, 1, 1); break;
  }
  return b.Build(name);
}

Ref<Mesh> made[std::size(kShapes)];

}  // namespace

Mesh* BuiltinMeshes::Get(PrimitiveType type) {
  for (size_t i = 0; i < std::size(kShapes); ++i) {
    if (kShapes[i].type != type) continue;
    if (!made[i]) made[i] = Make(type, kShapes[i].name);
    return made[i].get();
  }
  return nullptr;
}

Mesh* BuiltinMeshes::Find(std::string_view name) {
  for (const Shape& shape : kShapes)
    if (name == shape.name) return Get(shape.type);
  return nullptr;
}

// The meshes themselves go with every other object; the next use makes them again.
LANTERN_STATIC_RESET(BuiltinMeshes) {
  for (auto& m : made) m.Reset();
}

}  // namespace engine
