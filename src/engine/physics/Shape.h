#pragma once
// Internal to the physics module: a collider's shape as its component describes it (local space)
// and as queries and bodies see it (world space).

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <cstring>

namespace engine {

class Mesh;

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh, ConvexMesh };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center;
  Vector3 size = Vector3::one();
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
  const Mesh* mesh = nullptr;
  uint32_t mesh_version = 0;
  // Character controllers keep an upright capsule whatever their object's rotation.
  bool upright = false;
};

struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 position;  // centre (the object's origin for meshes)
  Quaternion rotation = Quaternion::identity();  // for capsules local y runs along the axis
  Vector3 half_extents;
  float radius = 0;
  float half_segment = 0;  // capsule: half the distance between its two sphere centres
  Vector3 axis = Vector3::up();
  Vector3 scale = Vector3::one();  // meshes carry the lossy scale in their vertices
  Bounds aabb;

  Vector3 SegmentA() const { return position - axis * half_segment; }
  Vector3 SegmentB() const { return position + axis * half_segment; }
};

WorldShape ComputeWorldShape(const ShapeDesc& d, const Vector3& position, const Quaternion& rotation,
                             const Vector3& lossy_scale);
// The point of the shape nearest to p (p itself inside); meshes answer their bounds' point.
Vector3 ClosestPointOnShape(const WorldShape& s, const Vector3& p);

// Within the physics world's extent (Physics::kWorldExtent) on every axis; never for what is
// not a number.
bool InsideWorld(const Vector3& point);
bool InsideWorld(const Bounds& box);

// Exact bitwise comparison: a pose that changed by one ulp still has to reach the bodies.
inline bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
inline bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }

}  // namespace engine
