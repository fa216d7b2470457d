/*
 * Awake finds the body and Start pushes it once; a zero setting skips its own push.
 */
#include "gameplay/world/RigidbodyKick.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace gameplay {

LANTERN_REGISTER(RigidbodyKick) {
  LANTERN_FIELD(KickImpulse);
  LANTERN_FIELD(KickSpin);
}

void RigidbodyKick::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

void RigidbodyKick::Start() {
  if (!body_) return;
  if (KickImpulse != engine::Vector3::zero()) body_->AddForce(KickImpulse, engine::ForceMode::Impulse);
  // A random angle of 90 on one axis gives a torque of 18 there.
  if (KickSpin != 0) body_->AddTorque(engine::Random::rotation().eulerAngles() * KickSpin);
}

}  // namespace gameplay
