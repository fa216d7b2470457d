#pragma once
// What a ray, line or shape cast hit: where, facing which way, how far along, and which collider.
// Kept across frames by game code, so the collider is held as a checked reference.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;
class Transform;

// Whether a query reports trigger colliders: by the global setting (Physics::queriesHitTriggers),
// never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class RaycastHit {
 public:
  Vector3 point() const { return point_; }
  void SetPoint(const Vector3& v) { point_ = v; }
  Vector3 normal() const { return normal_; }
  void SetNormal(const Vector3& v) { normal_ = v; }
  float distance() const { return distance_; }
  void SetDistance(float v) { distance_ = v; }
  // -1 unless a mesh collider was hit.
  int triangleIndex() const { return triangle_index_; }
  void SetTriangleIndex(int i) { triangle_index_ = i; }

  // Null when nothing was hit or the collider is gone.
  Collider* collider() const { return collider_.get(); }
  void SetCollider(Collider* c) { collider_ = c; }
  Rigidbody* rigidbody() const;
  // The rigid body's transform when the collider has one, else the collider's own.
  Transform* transform() const;

 private:
  Vector3 point_;
  Vector3 normal_;
  float distance_ = 0;
  int triangle_index_ = -1;
  Ref<Collider> collider_;
};

}  // namespace engine
