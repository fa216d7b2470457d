#pragma once
// Internal to the physics module: exact ray tests against the primitive shapes and triangle
// meshes, and convex casts and overlaps of sphere-swept cores (points, segments, boxes,
// triangles, hulls) driven by Bullet's GJK distance. A shape that a query starts inside is
// reported as such, never as a hit.

#include "engine/math/Vector3.h"
#include "engine/physics/Shape.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include <functional>

namespace engine {

struct NarrowHit {
  float distance = 0;
  Vector3 point;
  Vector3 normal;
  int triangle = -1;
};

enum class CastOutcome { Miss, Hit, StartInside };

// A convex core, its pose, and the radius swept around it (spheres and capsules keep their
// radius here, boxes and triangles have none).
struct Core {
  const btConvexShape* shape = nullptr;
  btTransform pose = btTransform::getIdentity();
  float radius = 0;
};

// How close two cores must come to count as touching: a cast stops within this gap.
inline constexpr float kContactTolerance = 1e-4f;

btVector3 ToBt(const Vector3& v);
Vector3 FromBt(const btVector3& v);
btQuaternion ToBt(const Quaternion& q);
Quaternion FromBt(const btQuaternion& q);
btTransform ToBt(const Vector3& p, const Quaternion& q);

// Ray from o along unit d up to max_dist against a primitive (box, sphere, capsule).
CastOutcome RayPrimitive(const WorldShape& s, const Vector3& o, const Vector3& d, float max_dist, NarrowHit& hit);
// Ray against one triangle (world vertices), front faces only: clockwise seen from the front.
bool RayTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& o, const Vector3& d,
                 float max_dist, NarrowHit& hit);

// Sweeps `mover` along unit dir up to max_dist against `target`. A start overlapping by more than
// `inside_slack` is StartInside; a shallower one counts as touching.
CastOutcome CastCore(const Core& mover, const Vector3& dir, float max_dist, const Core& target, NarrowHit& hit,
                     float inside_slack = kContactTolerance);
// Gap between the two swept shapes (negative when they overlap) with the direction that moves
// `a` away from `b`; false when the solver could not tell.
bool CoreGap(const Core& a, const Core& b, float& gap, Vector3& normal, Vector3& point_on_b);

// Calls f(a, b, c, index) in world space for every triangle of a mesh whose bounds meet the world
// box [mn, mx].
void ForEachTriangle(const btBvhTriangleMeshShape& bvh, const WorldShape& pose, const Vector3& mn,
                     const Vector3& mx, const std::function<void(const Vector3&, const Vector3&, const Vector3&, int)>& f);
// The same for the triangles near a ray.
void ForEachTriangleOnRay(btBvhTriangleMeshShape& bvh, const WorldShape& pose, const Vector3& from,
                          const Vector3& to, const std::function<void(const Vector3&, const Vector3&, const Vector3&, int)>& f);

}  // namespace engine
