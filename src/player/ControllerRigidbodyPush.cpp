/*
 * Overwrites the velocity of a body the controller hits with the horizontal part of the move
 * direction times PushPower, dropping whatever motion it had.
 */
#include "player/ControllerRigidbodyPush.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace player {

void ControllerRigidbodyPush::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::Collider* collider = hit.collider();
  engine::Rigidbody* body = collider != nullptr ? collider->attachedRigidbody() : nullptr;
  if (body == nullptr || body->isKinematic()) return;
  const engine::Vector3 direction = hit.moveDirection();
  // A clearly downward move is landing or standing on the body, not pushing it.
  if (direction.y < -0.3f) return;
  body->SetVelocity(engine::Vector3(direction.x, 0, direction.z) * PushPower);
}

LANTERN_REGISTER(ControllerRigidbodyPush) { LANTERN_FIELD(PushPower); }

}  // namespace player
