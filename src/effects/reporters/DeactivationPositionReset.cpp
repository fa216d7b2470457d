/*
 * Subscribes to the config's deactivation event once, in Start, and zeroes the object's local
 * position whenever it fires; without a config it does nothing.
 */
#include "effects/reporters/DeactivationPositionReset.h"

#include "engine/core/Transform.h"

namespace effects {

LANTERN_REGISTER(DeactivationPositionReset) { LANTERN_FIELD(config); }

void DeactivationPositionReset::Start() {
  if (ProjectileEffectConfig* c = config.get())
    c->Deactivated += EffectDeactivationHandler::Bind<&DeactivationPositionReset::OnDeactivated>(this, "OnDeactivated");
}

void DeactivationPositionReset::OnDeactivated(engine::Object*) { transform()->SetLocalPosition(engine::Vector3::zero()); }

}  // namespace effects
