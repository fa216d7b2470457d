/*
 * Keeps a collider's place in the physics world in step with its flags, and answers questions
 * about its shape and body. SetEnabled and the enable and disable callbacks store a flag and then
 * call Refresh, which compares participates() with proxy_ and adds or removes the collider. Shape
 * setters only mark the world stale. A subclass's Describe gives the local shape, which
 * ComputeWorldShape combines with the current transform for bounds and ClosestPoint.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

LANTERN_REGISTER(engine::PhysicsMaterial) {
  LANTERN_FIELD(dynamicFriction);
  LANTERN_FIELD(staticFriction);
  LANTERN_FIELD(bounciness);
  LANTERN_FIELD(frictionCombine);
  LANTERN_FIELD(bounceCombine);
}

// Fields are bound to the members directly, so a value written through them does not pass through
// the setters or Changed().
LANTERN_REGISTER(engine::Collider) {
  t.Field("enabled", &Collider::enabled_);
  t.Field("isTrigger", &Collider::is_trigger_);
  t.Field("material", &Collider::material_);
}

LANTERN_REGISTER(engine::BoxCollider) {
  t.Field("center", &BoxCollider::center_);
  t.Field("size", &BoxCollider::size_);
}

LANTERN_REGISTER(engine::SphereCollider) {
  t.Field("center", &SphereCollider::center_);
  t.Field("radius", &SphereCollider::radius_);
}

LANTERN_REGISTER(engine::CapsuleCollider) {
  t.Field("center", &CapsuleCollider::center_);
  t.Field("radius", &CapsuleCollider::radius_);
  t.Field("height", &CapsuleCollider::height_);
  t.Field("direction", &CapsuleCollider::direction_);
}

LANTERN_REGISTER(engine::MeshCollider) {
  t.Field("sharedMesh", &MeshCollider::mesh_);
  t.Field("convex", &MeshCollider::convex_);
}

// The subclass part is already gone here, so the removal must not call Describe().
Collider::~Collider() {
  if (proxy_ != nullptr) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::SetEnabled(bool enabled) {
  // Checked first, so a destroyed collider throws with its flag unchanged.
  ThrowIfDestroyed();
  enabled_ = enabled;
  Refresh();
}

void Collider::SetIsTrigger(bool trigger) {
  is_trigger_ = trigger;
  Changed();
}

void Collider::Changed() {
  if (proxy_ != nullptr) PhysicsWorld::Get().MarkStale();
}

void Collider::SetMaterial(PhysicsMaterial* m) {
  material_ = m;
  if (proxy_ != nullptr) PhysicsWorld::Get().MaterialChanged(*proxy_);
}

// Acts only when the wanted and actual states differ, so repeated calls are harmless: disabling a
// collider on an inactive object finds want false and proxy_ null, and does nothing.
void Collider::Refresh() {
  bool want = participates();
  if (want && proxy_ == nullptr)
    PhysicsWorld::Get().AddCollider(this);
  else if (!want && proxy_ != nullptr)
    PhysicsWorld::Get().RemoveCollider(this);
}

void Collider::LifecycleEnable() {
  active_ = true;
  Refresh();
}

void Collider::LifecycleDisable() {
  active_ = false;
  Refresh();
}

void Collider::LifecycleDestroy() {
  active_ = false;
  // Removed directly rather than through Refresh, so the outcome depends on proxy_ alone.
  if (proxy_ != nullptr) PhysicsWorld::Get().RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Read before the search and stored after it, so a change made during the search leaves the
  // stored counts behind and forces a new one.
  const uint64_t parents = Transform::parentChanges(), bodies = Rigidbody::presenceChanges();
  if (parents == attached_parents_ && bodies == attached_bodies_) {
    // The counts move when bodies join or leave; a body destroyed or switched off since is seen here.
    Rigidbody* rb = attached_body_.get();
    // A null answer is reused only if no body was found last time; a reference that was set but
    // now reads null means the body is gone, so the search runs again.
    if (rb == nullptr ? !attached_body_.WasSet() : rb->gameObject()->activeInHierarchy()) return rb;
  }
  attached_body_ = FindAttachedRigidbody();
  attached_parents_ = parents;
  attached_bodies_ = bodies;
  return attached_body_.get();
}

Rigidbody* Collider::FindAttachedRigidbody() const {
  // A controller answers null even when a parent carries a Rigidbody.
  if (ObjectCast<const CharacterController>(this) != nullptr || gameObject() == nullptr) return nullptr;
  return gameObject()->GetComponentInParent<Rigidbody>();
}

WorldShape Collider::ComputeWorldShape() const {
  Transform* t = transform();
  // The qualifier is needed: unqualified, the name would find this member, which takes no
  // arguments.
  return engine::ComputeWorldShape(Describe(), t->position(), t->rotation(), t->lossyScale());
}

Bounds Collider::bounds() const {
  // By the flags, not by the wake-up: a hierarchy wakes parent first, and a parent's Awake must
  // find its children's colliders in place, as they are on the platform.
  if (!enabled_ || !IsAlive()) return Bounds();
  // The walk starts at the collider's own object and ends at the root, so one switched-off
  // grandparent is enough for an empty box.
  for (const Transform* t = transform(); t != nullptr; t = t->parent())
    if (!t->gameObject()->activeSelf() || t->gameObject()->isAsset()) return Bounds();
  return ComputeWorldShape().aabb;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  // Unlike bounds(), this depends on active_, so before the wake-up the query point comes back
  // unchanged.
  if (!participates()) return position;
  return ClosestPointOnShape(ComputeWorldShape(), position);
}

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.center = center_;
  d.size = size_;
  return d;
}

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.center = center_;
  d.radius = radius_;
  return d;
}

ShapeDesc CapsuleCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.center = center_;
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  return d;
}

// Without a mesh the kind is still set, with a null pointer and version 0, so readers must accept
// a null mesh. The version tells apart two states of a mesh at the same address.
ShapeDesc MeshCollider::Describe() const {
  ShapeDesc d;
  d.kind = convex_ ? ShapeKind::ConvexMesh : ShapeKind::Mesh;
  const Mesh* m = mesh_.get();
  d.mesh = m;
  d.mesh_version = m ? m->version() : 0;
  return d;
}

}  // namespace engine
