/*
 * Turns a scene's static colliders and terrains into one flat list of world-space triangles.
 * Gather walks each root's tree through AddObject, which picks the parts that count, notes in
 * outside_ those beyond the world and hands the rest to the Add method for their shape. Boxes,
 * capsules and terrains pass through AddFacing, which settles the winding from an outward hint,
 * while meshes bring their own winding. All of them end in AddTriangle, the one place that writes
 * vertices_ and triangles_.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include "engine/math/Mathf.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Shape.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Rings from pole to pole and points round each ring: enough for round shapes to block agents at
// the scale of a voxel, few enough to bake a room of props quickly.
constexpr int kRoundRings = 8;
// Rings and segments both step 22.5 degrees. The flat facets cut inside the true surface by about
// 2% of the radius: 0.02 for a radius of 1, a fifth of the default cellSize.
constexpr int kRoundSegments = 16;

// A terrain's box: from its corner at its position across its size, heights included.
Bounds TerrainBounds(const Terrain& terrain, const TerrainData& data) {
  Bounds b;
  b.SetMinMax(terrain.transform()->position(), terrain.transform()->position());
  b.Encapsulate(terrain.transform()->position() + data.size());
  return b;
}

std::string PartText(const Component& part) {
  return Debug::Excerpt(part.gameObject()->name()) + " (" + part.GetType().Name() + ")";
}

}  // namespace

// Roots must not be null. Nothing is deduplicated, so a root listed twice, or together with its
// own ancestor, adds its triangles twice.
NavMeshGeometry NavMeshGeometry::Gather(const std::vector<GameObject*>& roots, int layerMask) {
  NavMeshGeometry geometry;
  for (GameObject* root : roots) geometry.AddObject(*root, layerMask);
  return geometry;
}

void NavMeshGeometry::AddObject(const GameObject& go, int layerMask) {
  // The static flag and the layer decide for this object's own components only; its children are
  // visited either way and judged by their own.
  if (go.isStatic() && (layerMask & (1 << go.layer())) != 0) {
    for (Component* c : go.components()) {
      if (!c->IsAlive()) continue;
      // A CharacterController is a Collider too, so an enabled one on a static object is baked as
      // a capsule.
      if (auto* collider = dynamic_cast<Collider*>(c)) {
        if (!collider->enabled() || collider->isTrigger()) continue;
        ShapeDesc desc = collider->Describe();
        WorldShape shape = collider->ComputeWorldShape();
        if (!InsideWorld(shape.aabb)) {
          outside_.push_back(PartText(*collider));
          continue;
        }
        switch (desc.kind) {
          case ShapeKind::Box:
            AddBox(shape);
            break;
          case ShapeKind::Sphere:
          case ShapeKind::Capsule:
            AddCapsule(shape);
            break;
          case ShapeKind::Mesh:
          case ShapeKind::ConvexMesh:
            if (desc.mesh != nullptr) AddMesh(*desc.mesh, *go.transform());
            break;
        }
      } else if (auto* terrain = dynamic_cast<Terrain*>(c); terrain != nullptr && terrain->enabled()) {
        const TerrainData* data = terrain->terrainData();
        if (data == nullptr) continue;
        if (!InsideWorld(TerrainBounds(*terrain, *data)))
          outside_.push_back(PartText(*terrain));
        else
          AddTerrain(*terrain);
      }
    }
  }
  // An inactive child takes its whole subtree out of the bake.
  for (Transform* child : go.transform()->children())
    if (child->gameObject()->activeSelf()) AddObject(*child->gameObject(), layerMask);
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Taken before the pushes, so it is the index of the first new vertex: with 9 floats stored it
  // is 3, and the triangle becomes 3, 4, 5. Corners are not shared between triangles.
  int first = static_cast<int>(vertices_.size() / 3);
  for (const Vector3* p : {&a, &b, &c}) {
    vertices_.push_back(p->x);
    vertices_.push_back(p->y);
    vertices_.push_back(p->z);
  }
  triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
}

void NavMeshGeometry::AddFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
  // Swapping two corners reverses the normal. A triangle without area gives a dot product of 0 and
  // keeps its order.
  if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0)
    AddTriangle(a, c, b);
  else
    AddTriangle(a, b, c);
}

void NavMeshGeometry::AddBox(const WorldShape& box) {
  Vector3 axes[3] = {box.rotation * Vector3(box.half_extents.x, 0, 0), box.rotation * Vector3(0, box.half_extents.y, 0),
                     box.rotation * Vector3(0, 0, box.half_extents.z)};
  // Each face: the axis it faces along, with the two axes spanning it.
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3& u = axes[(axis + 1) % 3];
    const Vector3& v = axes[(axis + 2) % 3];
    // Both sides list their corners in the same order, so one of each pair starts out facing
    // inward and AddFacing turns it.
    for (float side : {-1.0f, 1.0f}) {
      Vector3 n = axes[axis] * side;
      Vector3 centre = box.position + n;
      Vector3 p00 = centre - u - v, p10 = centre + u - v, p11 = centre + u + v, p01 = centre - u + v;
      AddFacing(p00, p10, p11, n);
      AddFacing(p00, p11, p01, n);
    }
  }
}

void NavMeshGeometry::AddCapsule(const WorldShape& capsule) {
  // A sphere mesh cut at its equator, the halves pushed apart along the axis by the straight part.
  Vector3 axis = capsule.axis;
  // The cross product shrinks to nothing when its inputs are parallel, so an axis close to
  // vertical is crossed with right instead of up.
  Vector3 side = Mathf::Abs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                            : Vector3::Cross(axis, Vector3::right()).normalized();
  Vector3 other = Vector3::Cross(axis, side);
  auto point = [&](int ring, int segment, float shift) {
    float polar = Mathf::PI * static_cast<float>(ring) / kRoundRings;
    float around = 2 * Mathf::PI * static_cast<float>(segment) / kRoundSegments;
    Vector3 dir = axis * Mathf::Cos(polar) +
                  (side * Mathf::Cos(around) + other * Mathf::Sin(around)) * Mathf::Sin(polar);
    return capsule.position + dir * capsule.radius + axis * shift;
  };
  // Rings 0 .. kRoundRings / 2 on the upper half, then the equator again and the lower half.
  auto ring_of = [](int row) { return row <= kRoundRings / 2 ? row : row - 1; };
  auto shift_of = [&](int row) { return row <= kRoundRings / 2 ? capsule.half_segment : -capsule.half_segment; };
  // With 8 rings there are nine bands: rows 0 to 3 join rings 0 to 4 on the upper half, row 4
  // joins ring 4 to itself across the straight part, and rows 5 to 8 join rings 4 to 8 on the
  // lower half.
  for (int row = 0; row <= kRoundRings; ++row) {
    if (row == kRoundRings / 2 && capsule.half_segment <= 0) continue;  // a sphere has no straight part
    for (int s = 0; s < kRoundSegments; ++s) {
      Vector3 a = point(ring_of(row), s, shift_of(row));
      Vector3 b = point(ring_of(row), s + 1, shift_of(row));
      Vector3 c = point(ring_of(row + 1), s + 1, shift_of(row + 1));
      Vector3 d = point(ring_of(row + 1), s, shift_of(row + 1));
      // The shape is convex around its centre, so the direction from there to the middle of the
      // quad is outward enough to choose the winding.
      Vector3 outward = (a + b + c + d) * 0.25f - capsule.position;
      AddFacing(a, b, c, outward);
      AddFacing(a, c, d, outward);
    }
  }
}

void NavMeshGeometry::AddMesh(const Mesh& mesh, const Transform& transform) {
  const std::vector<Vector3>& v = mesh.vertices();
  const std::vector<int>& t = mesh.triangles();
  Vector3 scale = transform.lossyScale();
  // A mirroring scale turns every triangle over.
  bool mirrored = scale.x * scale.y * scale.z < 0;
  // Written as i + 2 so that an empty list does not wrap the unsigned size, and leftover indices
  // short of a triangle are ignored.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector3 a = transform.TransformPoint(v[t[i]]);
    Vector3 b = transform.TransformPoint(v[t[i + 1]]);
    Vector3 c = transform.TransformPoint(v[t[i + 2]]);
    // Scale (-1, 1, 1) has a negative product and needs the swap; (-1, -1, 1) amounts to a half
    // turn and does not.
    if (mirrored)
      AddTriangle(a, c, b);
    else
      AddTriangle(a, b, c);
  }
}

void NavMeshGeometry::AddTerrain(const Terrain& terrain) {
  const TerrainData* data = terrain.terrainData();
  if (data == nullptr) return;
  Vector3 origin = terrain.transform()->position();
  Vector3 size = data->size();
  // At least two points a side, which keeps the division by n - 1 below from being by zero.
  int n = Mathf::Max(2, data->heightmapResolution());
  auto point = [&](int i, int j) {
    float x01 = static_cast<float>(i) / (n - 1), z01 = static_cast<float>(j) / (n - 1);
    return origin + Vector3(x01 * size.x, data->GetInterpolatedHeight(x01, z01), z01 * size.z);
  };
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      Vector3 p00 = point(i, j), p10 = point(i + 1, j), p11 = point(i + 1, j + 1), p01 = point(i, j + 1);
      // On level ground with a positive size this corner order faces down, so AddFacing swaps it
      // to face up.
      AddFacing(p00, p10, p11, Vector3::up());
      AddFacing(p00, p11, p01, Vector3::up());
    }
  }
}

}  // namespace engine
