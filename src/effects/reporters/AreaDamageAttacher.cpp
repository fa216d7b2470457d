/*
 * On the config's collision event, gathers the colliders in a sphere and passes each one's
 * transform to AttachImpactEffect together with the prefab.
 */
#include "effects/reporters/AreaDamageAttacher.h"

#include "effects/surface/MaterialOnHit.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace effects {

LANTERN_REGISTER(AreaDamageAttacher) {
  LANTERN_FIELD(config);
  LANTERN_FIELD(effectPrefab);
}

void AreaDamageAttacher::Start() {
  if (ProjectileEffectConfig* c = config.get())
    c->Collided += EffectCollisionHandler::Bind<&AreaDamageAttacher::OnCollided>(this, "OnCollided");
}

void AreaDamageAttacher::OnCollided(engine::Object*, const EffectCollisionInfo&) {
  ProjectileEffectConfig* c = config.get();
  if (!effectPrefab || c == nullptr) return;
  // The sphere is centred on this object, not on the hit point. An object with several colliders
  // in range is passed on once for each.
  for (engine::Collider* collider : engine::Physics::OverlapSphere(transform()->position(), c->aoeRadius, c->layerMask))
    AttachImpactEffect(collider->transform(), effectPrefab.get());
}

}  // namespace effects
