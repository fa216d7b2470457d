#pragma once
// The base of every collider: a shape on a game object that queries hit, rigid bodies collide
// with and triggers detect. It takes part while it is enabled and its object is active. Its world
// shape follows the object's transform (position, rotation and lossy scale) at each physics step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Shape.h"

#include <cstdint>

namespace engine {

class Rigidbody;
class RaycastHit;
struct ColliderProxy;
struct Ray;

class Collider : public Component {
  LANTERN_OBJECT(Collider, Component)

  ~Collider() override;

  bool enabled() const { return enabled_; }
  // Throws MissingReferenceException once destroyed.
  void SetEnabled(bool enabled);
  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool trigger);
  // The rigid body on this object or the nearest active parent; null for static colliders and
  // controllers. Kept from one call to the next until a body joins or leaves or a parent changes.
  Rigidbody* attachedRigidbody() const;
  // The world box around the shape; empty (zero size at the origin) while the collider is disabled
  // or its object inactive. A child's collider has its box already when its parent's Awake runs.
  Bounds bounds() const;
  Vector3 ClosestPointOnBounds(const Vector3& position) const;
  // The nearest point of the shape itself (the point when inside); meshes answer ClosestPointOnBounds.
  Vector3 ClosestPoint(const Vector3& position) const;
  // The ray against this collider alone, whatever its layer and trigger setting; false while it
  // takes no part, and for a zero direction.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  PhysicsMaterial* material() const { return material_.get(); }
  void SetMaterial(PhysicsMaterial* m);
  PhysicsMaterial* sharedMaterial() const { return material_.get(); }
  void SetSharedMaterial(PhysicsMaterial* m) { SetMaterial(m); }

  // The shape in the object's local space, read by the physics world at each step.
  virtual ShapeDesc Describe() const = 0;
  // The shape in world space now, from the transform as it is.
  WorldShape ComputeWorldShape() const;
  // True while enabled on an active object.
  bool participates() const { return active_ && enabled_ && IsAlive(); }

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;
  void Refresh();
  // A shape setting changed: queries must see it before their next search.
  void Changed();

  bool enabled_ = true;
  bool is_trigger_ = false;
  Ref<PhysicsMaterial> material_;
  ColliderProxy* proxy_ = nullptr;  // while taking part

 private:
  friend class PhysicsWorld;
  Rigidbody* FindAttachedRigidbody() const;

  bool active_ = false;
  // Its leaving the physics world's extent was told, and it has not been back inside since: taking
  // part again out there (switched off and on) is not told twice.
  bool outside_told_ = false;
  // attachedRigidbody's last answer and the counts of re-parentings and bodies it was taken at.
  mutable Ref<Rigidbody> attached_body_;
  mutable uint64_t attached_parents_ = ~uint64_t{0};
  mutable uint64_t attached_bodies_ = ~uint64_t{0};
};

}  // namespace engine
