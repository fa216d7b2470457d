/*
 * Turns calls on a rigid body into work for its proxy in the physics world. Velocities and poses
 * are read from the live Bullet body when there is one, else from the stored fields or the
 * transform. Forces and move targets only gather in the proxy until a step uses them, while
 * changes of mass, kinematic flag or centre of mass are reported at once through BodyChanged.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

LANTERN_ENUM_NAMES(engine::RigidbodyInterpolation, {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});

namespace engine {

LANTERN_REGISTER(engine::Rigidbody) {
  t.Field("mass", &Rigidbody::mass_);
  t.Field("drag", &Rigidbody::drag_);
  t.Field("angularDrag", &Rigidbody::angular_drag_);
  t.Field("useGravity", &Rigidbody::use_gravity_);
  t.Field("isKinematic", &Rigidbody::is_kinematic_);
  t.Field("interpolation", &Rigidbody::interpolation_);
  t.Field("constraints", &Rigidbody::constraints_);
  t.Field("maxAngularVelocity", &Rigidbody::max_angular_velocity_);
}

namespace {
// Null when there is no Bullet body, so callers test the result before using it.
btRigidBody* Body(const Rigidbody* rb) { return PhysicsWorld::Get().BodyOf(rb); }
}  // namespace

Rigidbody::~Rigidbody() {
  // The proxy points back at its owner, so it must not outlive this object.
  if (proxy_ != nullptr) PhysicsWorld::Get().RemoveBody(this);
}

// Each runs when the body starts or stops being what its colliders' search finds (its object
// became active or inactive, or it is going), so that their cached answer is asked again.
void Rigidbody::LifecycleEnable() {
  ++presence_changes_;
  PhysicsWorld::Get().AddBody(this);
}
void Rigidbody::LifecycleDisable() {
  ++presence_changes_;
  PhysicsWorld::Get().RemoveBody(this);
}
void Rigidbody::LifecycleDestroy() {
  ++presence_changes_;
  PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::SetMass(float m) {
  // The floor keeps the mass above zero, since AddForce divides impulses by it and Bullet takes a
  // mass of 0 as static.
  mass_ = m < 1e-7f ? 1e-7f : m;
  PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::SetIsKinematic(bool k) {
  if (k == is_kinematic_) return;
  is_kinematic_ = k;
  PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) { constraints_ = c; }

bool Rigidbody::freezeRotation() const {
  // True only with all three axes frozen: X and Y alone give 16 + 32 = 48, not 112.
  return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool f) {
  int c = static_cast<int>(constraints_);
  // Position bits survive either way: clearing rotation from FreezeAll (126) leaves 14,
  // FreezePosition.
  c = f ? (c | static_cast<int>(RigidbodyConstraints::FreezeRotation))
        : (c & ~static_cast<int>(RigidbodyConstraints::FreezeRotation));
  constraints_ = static_cast<RigidbodyConstraints>(c);
  if (btRigidBody* b = Body(this); f && b) b->setAngularVelocity(btVector3(0, 0, 0));
}

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = Body(this)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  // Kept in the field as well, so the value can still be read while no Bullet body exists.
  velocity_ = v;
  if (btRigidBody* b = Body(this)) {
    b->setLinearVelocity(ToBt(v));
    // A sleeping body is not moved by Bullet, so a new velocity has to wake it; setting zero
    // leaves it asleep.
    if (v.sqrMagnitude() > 0) b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = Body(this)) return FromBt(b->getAngularVelocity());
  return angular_velocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  Vector3 v = w;
  // Shortens the vector but keeps its axis: with the limit at 7, (0, 10, 0) becomes (0, 7, 0).
  if (v.magnitude() > max_angular_velocity_) v = v.normalized() * max_angular_velocity_;
  angular_velocity_ = v;
  if (btRigidBody* b = Body(this)) {
    b->setAngularVelocity(ToBt(v));
    if (v.sqrMagnitude() > 0) b->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  if (RigidbodyProxy* p = proxy_; p && p->in_world) return FromBt(p->ObjectPose().getOrigin());
  return transform()->position();
}

void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }

Quaternion Rigidbody::rotation() const {
  if (RigidbodyProxy* p = proxy_; p && p->in_world) return FromBt(p->ObjectPose().getRotation());
  return transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

Vector3 Rigidbody::centerOfMass() const {
  if (center_of_mass_set_) return center_of_mass_;
  if (proxy_ != nullptr) {
    // The computed centre depends on the colliders, so pending shape changes are applied before it
    // is read.
    PhysicsWorld::Get().EnsureBuilt(*proxy_);
    return proxy_->com;
  }
  return Vector3::zero();
}

void Rigidbody::SetCenterOfMass(const Vector3& c) {
  center_of_mass_ = c;
  center_of_mass_set_ = true;
  PhysicsWorld::Get().BodyChanged(this);
}

void Rigidbody::ResetCenterOfMass() {
  center_of_mass_set_ = false;
  PhysicsWorld::Get().BodyChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  Transform* t = transform();
  // The offset is turned and moved but not scaled: (0, 1, 0) on an object at (2, 3, 0) turned 180
  // degrees about z gives (2, 2, 0).
  return t->position() + t->rotation() * centerOfMass();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  RigidbodyProxy* p = proxy_;
  if (p == nullptr || is_kinematic_) return;
  // Calls add up until the step. For mass 2 and an input of 10, Force adds 10 and Acceleration 20
  // to the force, while Impulse adds 5 and VelocityChange 10 to the velocity change.
  switch (mode) {
    case ForceMode::Force: p->force += force; break;
    case ForceMode::Acceleration: p->force += force * mass_; break;
    case ForceMode::Impulse: p->delta_v += force / mass_; break;
    case ForceMode::VelocityChange: p->delta_v += force; break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  RigidbodyProxy* p = proxy_;
  if (p == nullptr || is_kinematic_) return;
  btRigidBody* b = p->body.get();
  // Two of the modes read the inertia tensor, which must match the current colliders and mass.
  PhysicsWorld::Get().EnsureBuilt(*p);
  switch (mode) {
    case ForceMode::Force: p->torque += torque; break;
    case ForceMode::Acceleration: {
      // Mass-free: the torque that gives this angular acceleration with the body's inertia.
      btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
      p->torque += FromBt(inertia * ToBt(torque));
      break;
    }
    // The inverse inertia turns an angular impulse into a change of angular velocity, as dividing
    // by mass does in AddForce.
    case ForceMode::Impulse: p->delta_w += FromBt(b->getInvInertiaTensorWorld() * ToBt(torque)); break;
    case ForceMode::VelocityChange: p->delta_w += torque; break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (proxy_ == nullptr || is_kinematic_) return;
  AddForce(force, mode);
  // The lever arm crossed with the force gives the turning part: an arm of (1, 0, 0) and a force
  // of (0, 2, 0) give (0, 0, 2). A force through the centre of mass gives none.
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& explosionPosition, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (proxy_ == nullptr || is_kinematic_) return;
  Vector3 centre = worldCenterOfMass();
  // The lowered point sets only the direction, adding lift; the fall-off below uses the real
  // distance.
  Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
  float distance = Vector3::Distance(centre, explosionPosition);
  if (radius > 0 && distance > radius) return;
  // With force 100, radius 10 and distance 4 the scale is 0.6, so 60 is applied. A radius of 0
  // skips both the cut-off and the division.
  float scale = radius > 0 ? 1 - distance / radius : 1;
  Vector3 dir = (centre - from).normalized();
  // A centre lying on the lowered point has no direction away from it, so the push goes straight
  // up.
  if (dir.sqrMagnitude() == 0) dir = Vector3::up();
  AddForce(dir * (force * scale), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  // Without a proxy there is nowhere to keep a target for the step, so the transform moves at
  // once.
  if (proxy_ == nullptr) {
    transform()->SetPosition(position);
    return;
  }
  proxy_->move_pos = true;
  // Unlike forces, targets do not add up: a later call before the step replaces this one.
  proxy_->target_pos = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (proxy_ == nullptr) {
    transform()->SetRotation(rotation);
    return;
  }
  proxy_->move_rot = true;
  proxy_->target_rot = Quaternion::Normalize(rotation);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Body(this);
  // A body that is merely about to sleep, which Bullet marks with another state, still counts as
  // awake.
  return b != nullptr && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Body(this); b && !is_kinematic_) b->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = Body(this); b && !is_kinematic_) {
    // Both velocities are cleared first, so that a body woken later does not resume its old
    // motion.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace engine
