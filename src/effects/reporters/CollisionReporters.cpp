/*
 * Both components send the config an empty collision, one from Start alone, the other from Start
 * and from each later enable.
 */
#include "effects/reporters/CollisionReporters.h"

#include "engine/core/Transform.h"

namespace effects {

LANTERN_REGISTER(CollisionReporterOnStart) {}
LANTERN_REGISTER(CollisionReporterOnEnable) {}

void CollisionReporterOnStart::Awake() { config_ = FindEffectConfig(transform()); }

void CollisionReporterOnStart::Start() {
  if (ProjectileEffectConfig* config = config_.get()) config->OnCollision(EffectCollisionInfo{});
}

void CollisionReporterOnEnable::Start() {
  config_ = FindEffectConfig(transform());
  Report();
  started_ = true;
}

void CollisionReporterOnEnable::OnEnable() {
  // An enable before Start is skipped, as config_ has not been looked up yet; Start makes that
  // first report itself.
  if (started_) Report();
}

void CollisionReporterOnEnable::Report() {
  if (ProjectileEffectConfig* config = config_.get()) config->OnCollision(EffectCollisionInfo{});
}

}  // namespace effects
