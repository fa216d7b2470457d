#pragma once
// The physics scene's global settings and its queries: rays, lines, sphere and capsule casts,
// overlaps. Queries see every enabled collider on an active object whose layer is in the mask; a
// collider a query starts inside is not reported. Triggers are hit unless the query or the global
// setting says otherwise.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The physics world is the cube of this half size about the origin, in metres on each axis: far
  // beyond any level, and small enough that a box inside it stays under Bullet's own limit (a
  // bounding box diagonal of 1e6 m, past which it drops a body) and that sums of coordinates stay
  // finite. A collider whose world bounds leave the cube, or a body whose pose does, takes no part
  // (one error line names it) until it is back inside; navigation bakes leave it out too.
  static constexpr float kWorldExtent = 1e5f;

  static Vector3 gravity() { return gravity_; }
  static void SetGravity(const Vector3& g) { gravity_ = g; }
  static bool queriesHitTriggers() { return queries_hit_triggers_; }
  static void SetQueriesHitTriggers(bool v) { queries_hit_triggers_ = v; }
  // When set, every query first brings the world up to date with the transforms; otherwise
  // that happens at each physics step and at the first query after one.
  static bool autoSyncTransforms() { return auto_sync_transforms_; }
  static void SetAutoSyncTransforms(bool v) { auto_sync_transforms_ = v; }
  static void SyncTransforms();
  // The frame's physics step, after each FixedUpdate: bodies move by `step` seconds, then the
  // trigger and collision messages go out.
  static void Simulate(float step);

  // Contacts and triggers between the two layers (0..31) are ignored while `ignore` holds.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);

  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first (one hit per collider).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A ray from start to end.
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A sphere swept from origin along direction; the hit's distance is how far its centre moved.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                               int layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A capsule given by the centres of its two end spheres.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the sphere, in the order they joined the physics world.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static void Reset();

 private:
  static inline Vector3 gravity_{0, -9.81f, 0};
  static inline bool queries_hit_triggers_ = true;
  static inline bool auto_sync_transforms_ = false;
};

}  // namespace engine
