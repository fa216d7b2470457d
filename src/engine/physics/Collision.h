#pragma once
// What the collision messages tell a behaviour: the other collider, its body and object, the
// contact points seen from the receiver, the relative velocity and the impulse of the contact.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  // Points away from the other collider, towards the receiver's.
  Vector3 normal;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
  // Negative when the shapes overlap.
  float separation = 0;
};

class Collision {
 public:
  // The velocity of the other body relative to the receiver's, taken before the step resolved
  // the contact (so it is the closing speed on the first contact).
  Vector3 relativeVelocity() const { return relative_velocity_; }
  Vector3 impulse() const { return impulse_; }
  Collider* collider() const { return collider_.get(); }
  Rigidbody* rigidbody() const { return rigidbody_.get(); }
  GameObject* gameObject() const;
  // The other rigid body's transform when it has one, else its collider's.
  Transform* transform() const;
  const std::vector<ContactPoint>& contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  // Throws IndexOutOfRangeException outside 0..contactCount-1.
  const ContactPoint& GetContact(int index) const;

 private:
  friend class PhysicsWorld;
  Vector3 relative_velocity_;
  Vector3 impulse_;
  Ref<Collider> collider_;
  Ref<Rigidbody> rigidbody_;
  std::vector<ContactPoint> contacts_;
};

}  // namespace engine
