/*
 * Resolves the other side of a collision through references that may have become null, and hands
 * out contact points by checked index.
 */
#include "engine/physics/Collision.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
  Collider* c = collider_.get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  // The body goes first: its collider may sit on a child, so this transform can belong to another
  // object than gameObject().
  if (Rigidbody* rb = rigidbody_.get()) return rb->transform();
  Collider* c = collider_.get();
  return c ? c->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
  if (index < 0 || index >= contactCount()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  return contacts_[static_cast<size_t>(index)];
}

}  // namespace engine
