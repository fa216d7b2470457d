/*
 * Awake looks up the config, the first enable subscribes to its collisions, and each collision
 * then moves the object.
 */
#include "effects/reporters/EffectHitPointPlacer.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace effects {

LANTERN_REGISTER(EffectHitPointPlacer) { LANTERN_FIELD(backOffset); }

void EffectHitPointPlacer::Awake() {
  config_ = FindEffectConfig(transform());
  if (!config_) {
    engine::Debug::LogWarning(ProjectileEffectConfig::kMissingSettings, this);
    return;
  }
  config_transform_ = config_->transform();
}

void EffectHitPointPlacer::OnEnable() {
  ProjectileEffectConfig* config = config_.get();
  // Disabling does not remove the handler, so subscribed_ keeps a later enable from adding it a
  // second time.
  if (config == nullptr || subscribed_) return;
  subscribed_ = true;
  config->Collided += EffectCollisionHandler::Bind<&EffectHitPointPlacer::OnCollided>(this, "OnCollided");
}

void EffectHitPointPlacer::OnDisable() { transform()->SetPosition(engine::Vector3::zero()); }

void EffectHitPointPlacer::OnCollided(engine::Object*, const EffectCollisionInfo& info) {
  engine::Transform* from = config_transform_.get();
  if (from == nullptr) return;
  const engine::Vector3 point = info.hit.point();
  const engine::Vector3 dir = (point - from->position()).normalized();
  // With the effect at (0, 0, 0), a hit at (0, 0, 10) and a backOffset of 2, dir is (0, 0, 1) and
  // the object lands at (0, 0, 8).
  transform()->SetPosition(point - dir * backOffset);
}

}  // namespace effects
