/*
 * Launches a physics body once and later has its object detonate. Start schedules the detonation
 * and applies the push and spin, and SendDetonate then broadcasts the two transforms that
 * SetSource stored. SetSource has to run before the delay ends, or the message carries two null
 * transforms.
 */
#include "gameplay/weapons/TimedRigidbodyProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/reflection/Value.h"
#include "framework/TimerScheduler.h"
#include "gameplay/damage/DamageReceiver.h"

#include <vector>

namespace gameplay {

LANTERN_REGISTER(TimedRigidbodyProjectile) {
  LANTERN_FIELD(DetonationDelay);
  LANTERN_FIELD(LaunchForce);
  LANTERN_FIELD(SpinFactor);
  LANTERN_CALLABLE(SetSource);
  LANTERN_CALLABLE(SendDetonate);
}

void TimedRigidbodyProjectile::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

// The timer is set before the body check, so an object without a rigidbody still detonates on
// time.
void TimedRigidbodyProjectile::Start() {
  framework::TimerScheduler::Schedule(
      DetonationDelay, framework::TimerCallback::Bind<&TimedRigidbodyProjectile::SendDetonate>(this, "SendDetonate"));
  if (!body_) return;
  if (LaunchForce != 0) body_->AddForce(transform()->forward() * LaunchForce, engine::ForceMode::Impulse);
  if (SpinFactor != 0) body_->AddTorque(engine::Random::rotation().eulerAngles() * SpinFactor);
}

void TimedRigidbodyProjectile::SetSource(engine::Transform* originator) {
  source_ = transform();
  originator_ = originator;
}

void TimedRigidbodyProjectile::SendDetonate() {
  // Order matters to the receiver: this projectile's own transform comes first, the thrower's
  // second.
  const std::vector<engine::Value> sources{engine::Value(source_.get()), engine::Value(originator_.get())};
  gameObject()->SendMessage(DamageReceiver::kDetonateMessage, engine::Value(sources),
                            engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace gameplay
