/*
 * Turns a collider's local description plus its object's pose and scale into a world-space shape,
 * and finds the nearest point on such a shape. ComputeWorldShape runs first: it fills the fields
 * its kind needs and always a world-aligned bounding box, and ClosestPointOnShape then picks its
 * method by the same kind. Sizes use the absolute scale while centres use the signed one, so a
 * mirrored object moves its centre without getting negative extents.
 */
#include "engine/physics/Shape.h"

#include "engine/render/Mesh.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace engine {

bool InsideWorld(const Vector3& v) {
  constexpr float kLimit = Physics::kWorldExtent;
  return v.x >= -kLimit && v.x <= kLimit && v.y >= -kLimit && v.y <= kLimit && v.z >= -kLimit && v.z <= kLimit;
}
bool InsideWorld(const Bounds& box) { return InsideWorld(box.min()) && InsideWorld(box.max()); }

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 UnitAxis(int i) {
  if (i == 0) return Vector3::right();
  if (i == 2) return Vector3::forward();
  return Vector3::up();
}

// The world-aligned box around a rotated one: each half edge is rotated and their absolute parts
// add up per axis. Half extents (1, 1, 0) turned 45 degrees about z give about 1.41 on x and y.
// Bounds takes the full size, hence the doubling.
Bounds RotatedBox(const Vector3& center, const Quaternion& rot, const Vector3& half) {
  Vector3 ax = rot * Vector3(half.x, 0, 0), ay = rot * Vector3(0, half.y, 0), az = rot * Vector3(0, 0, half.z);
  Vector3 ext = Abs(ax) + Abs(ay) + Abs(az);
  return Bounds(center, ext * 2.0f);
}

}  // namespace

WorldShape ComputeWorldShape(const ShapeDesc& d, const Vector3& position, const Quaternion& rotation,
                             const Vector3& lossy_scale) {
  WorldShape s;
  s.kind = d.kind;
  Vector3 scale = Abs(lossy_scale);
  s.scale = lossy_scale;
  switch (d.kind) {
    case ShapeKind::Box: {
      s.position = position + rotation * Vector3::Scale(d.center, lossy_scale);
      s.rotation = rotation;
      s.half_extents = Vector3::Scale(Abs(d.size), scale) * 0.5f;
      s.aabb = RotatedBox(s.position, rotation, s.half_extents);
      break;
    }
    case ShapeKind::Sphere: {
      s.position = position + rotation * Vector3::Scale(d.center, lossy_scale);
      s.rotation = rotation;
      s.radius = std::fabs(d.radius) * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
      s.aabb = Bounds(s.position, Vector3::one() * (2 * s.radius));
      break;
    }
    case ShapeKind::Capsule: {
      int axis = d.direction < 0 || d.direction > 2 ? 1 : d.direction;
      float across = 0, along = scale[axis];
      // The radius follows the larger scale of the two axes across the capsule; the scale along it
      // only stretches the height.
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = Mathf::Max(across, scale[i]);
      Quaternion rot = d.upright ? Quaternion::identity() : rotation;
      // An upright capsule ignores the described direction as well as the rotation, so the scales
      // chosen above are replaced by those for y.
      if (d.upright) {
        s.position = position + Vector3::Scale(d.center, lossy_scale);
        across = Mathf::Max(scale.x, scale.z);
        along = scale.y;
        axis = 1;
      } else {
        s.position = position + rotation * Vector3::Scale(d.center, lossy_scale);
      }
      s.radius = std::fabs(d.radius) * across;
      float half_height = std::fabs(d.height) * along * 0.5f;
      // The height includes both round caps: height 2 and radius 0.5 at scale 1 leave a half
      // segment of 0.5. A height below twice the radius gives 0, a plain sphere.
      s.half_segment = Mathf::Max(0.0f, half_height - s.radius);
      s.axis = rot * UnitAxis(axis);
      s.rotation = rot * Quaternion::FromToRotation(Vector3::up(), UnitAxis(axis));
      Vector3 ext = Abs(s.axis * s.half_segment) + Vector3::one() * s.radius;
      s.aabb = Bounds(s.position, ext * 2.0f);
      break;
    }
    case ShapeKind::Mesh:
    case ShapeKind::ConvexMesh: {
      s.position = position;
      s.rotation = rotation;
      if (d.mesh != nullptr && d.mesh->vertexCount() > 0) {
        Bounds local = d.mesh->bounds();
        Vector3 c = Vector3::Scale(local.center, lossy_scale);
        Vector3 h = Vector3::Scale(local.extents, scale);
        s.aabb = RotatedBox(position + rotation * c, rotation, h);
      } else {
        s.aabb = Bounds(position, Vector3::zero());
      }
      break;
    }
  }
  return s;
}

Vector3 ClosestPointOnShape(const WorldShape& s, const Vector3& p) {
  switch (s.kind) {
    case ShapeKind::Box: {
      // Undoing the rotation makes the box axis-aligned, so each coordinate clamps on its own
      // before turning back.
      Vector3 local = Quaternion::Inverse(s.rotation) * (p - s.position);
      for (int i = 0; i < 3; ++i) local[i] = Mathf::Clamp(local[i], -s.half_extents[i], s.half_extents[i]);
      return s.position + s.rotation * local;
    }
    case ShapeKind::Sphere: {
      Vector3 d = p - s.position;
      // Returning here also keeps the centre itself, which has no direction to normalize, out of
      // the next line.
      if (d.sqrMagnitude() <= s.radius * s.radius) return p;
      return s.position + d.normalized() * s.radius;
    }
    case ShapeKind::Capsule: {
      Vector3 a = s.SegmentA();
      float t = Mathf::Clamp(Vector3::Dot(p - a, s.axis), 0.0f, 2 * s.half_segment);
      Vector3 on = a + s.axis * t;
      Vector3 d = p - on;
      if (d.sqrMagnitude() <= s.radius * s.radius) return p;
      return on + d.normalized() * s.radius;
    }
    case ShapeKind::Mesh:
    case ShapeKind::ConvexMesh:
      break;
  }
  return s.aabb.ClosestPoint(p);
}

}  // namespace engine
