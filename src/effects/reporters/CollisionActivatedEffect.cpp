/*
 * Registers its object with the effect's config to be switched on or off, and leaves the delay to
 * the config. Only turning toward the hit is handled here, through the collision event.
 */
#include "effects/reporters/CollisionActivatedEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace effects {

LANTERN_REGISTER(CollisionActivatedEffect) {
  LANTERN_FIELD(activateOnCollision);
  LANTERN_FIELD(switchDelay);
  LANTERN_FIELD(alignToHit);
}

void CollisionActivatedEffect::Start() {
  config_ = FindEffectConfig(transform());
  ProjectileEffectConfig* config = config_.get();
  // Without a config the object keeps its active state, even with activateOnCollision set.
  if (config == nullptr) return;
  if (activateOnCollision) {
    config->AddSwitchOn(gameObject(), switchDelay);
    // The object has to begin active for Start to run and register it; only then can it be hidden.
    gameObject()->SetActive(false);
  } else {
    config->AddSwitchOff(gameObject(), switchDelay);
  }
  if (alignToHit) config->Collided += EffectCollisionHandler::Bind<&CollisionActivatedEffect::OnCollided>(this, "OnCollided");
}

// An empty hit has a zero normal: the object then looks at the effect's own position.
void CollisionActivatedEffect::OnCollided(engine::Object*, const EffectCollisionInfo& info) {
  if (ProjectileEffectConfig* config = config_.get())
    transform()->LookAt(config->transform()->position() + info.hit.normal());
}

}  // namespace effects
