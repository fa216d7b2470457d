/*
 * Strikes once per enable, not every frame: one ray, straight down or toward a target, sets the
 * ends of the line, places the markers and is reported. Start finds the settings and the line
 * renderer and fires; later enables fire again only if the settings were found. Fire empties hit_
 * and a strike method fills it, so the report carries this strike's hit or an empty one. The ray
 * starts at the object that bears the settings.
 */
#include "effects/beams/EffectGroundBeam.h"

#include "effects/beams/EffectBeam.h"
#include "effects/surface/EffectSpawnHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace effects {

LANTERN_REGISTER(EffectGroundBeam) {
  LANTERN_FIELD(castDown);
  LANTERN_FIELD(raisedOffset);
  LANTERN_FIELD(markerOffset);
  LANTERN_FIELD(impactMarker);
  LANTERN_FIELD(startMarker);
  LANTERN_FIELD(endMarker);
  LANTERN_FIELD(endMarkerB);
  LANTERN_FIELD(raisedMarker);
}

namespace {
// An unset marker is skipped, so each one is optional.
void Place(const engine::Ref<engine::GameObject>& marker, const engine::Vector3& at) {
  if (engine::GameObject* g = marker.get()) g->transform()->SetPosition(at);
}
}  // namespace

void EffectGroundBeam::Start() {
  config_ = FindEffectConfig(transform());
  if (!config_) {
    engine::Debug::LogWarning(ProjectileEffectConfig::kMissingSettingsGround, this);
    // Leaves started_ false, so later enables do nothing either.
    return;
  }
  start_ = config_->transform();
  line_ = GetComponent<engine::LineRenderer>();
  Fire();
  started_ = true;
}

void EffectGroundBeam::OnEnable() {
  if (started_) Fire();
}

void EffectGroundBeam::Fire() {
  engine::LineRenderer* line = line_.get();
  ProjectileEffectConfig* config = config_.get();
  engine::Transform* origin = start_.get();
  // The line renderer is the beam's own renderer: without it there is nothing to strike with.
  if (line == nullptr || config == nullptr || origin == nullptr) return;
  if (engine::Material* m = line->material()) m->SetFloat(kVariantProperty, static_cast<float>(variant_));
  // Stepped after use, so the next strike shows the next variant; after kVariants - 1 it returns
  // to 0.
  variant_ = variant_ + 1 == kVariants ? 0 : variant_ + 1;
  const engine::Vector3 start = origin->position();
  line->SetPosition(0, start);
  // Without this, a miss would report the previous strike's hit again.
  hit_ = engine::RaycastHit();
  // The result of StrikeDown is not used, so a downward miss still sends a report, with an empty
  // hit. Only a missing target ends the strike without one.
  if (castDown)
    StrikeDown(start);
  else if (!StrikeAtTarget(start))
    return;
  EffectCollisionInfo info{hit_};
  config->OnCollision(info);
  if (engine::Transform* t = hit_.transform())
    if (auto* helper = t->gameObject()->GetComponent<EffectSpawnHelper>()) helper->SpawnAt(info);
}

bool EffectGroundBeam::StrikeDown(const engine::Vector3& start) {
  engine::RaycastHit found;
  // Passes neither a length nor a layer mask, so flightDistance and layerMask apply to target
  // strikes alone.
  if (!engine::Physics::Raycast(start, engine::Vector3::down(), found)) return false;
  hit_ = found;
  const engine::Vector3 p = found.point();
  line_->SetPosition(1, p);
  Place(startMarker, start);
  Place(endMarker, p);
  // Offsets go straight up in world space: ground at height 2 with a raisedOffset of 1 puts the
  // marker at 3.
  Place(raisedMarker, p + engine::Vector3(0, raisedOffset, 0));
  Place(endMarkerB, p + engine::Vector3(0, markerOffset, 0));
  Place(impactMarker, p + engine::Vector3(0, markerOffset, 0));
  return true;
}

// False when there is nothing to strike at: no target to follow.
bool EffectGroundBeam::StrikeAtTarget(const engine::Vector3& start) {
  ProjectileEffectConfig* config = config_.get();
  if (engine::GameObject* target = config->target.get()) target_ = target->transform();
  engine::Transform* target = target_.get();
  if (config->target.get() == nullptr && !config->useMotionVector) {
    engine::Debug::LogWarning(ProjectileEffectConfig::kMissingTarget, this);
    return false;
  }
  // Made unit length so that multiplying by the flight distance gives real units: a motion vector
  // of (0, 0, 5) becomes (0, 0, 1). The target is read only when the motion vector is off.
  const engine::Vector3 d = config->useMotionVector ? config->motionVector.normalized() : (target->position() - start).normalized();
  engine::RaycastHit found;
  if (!engine::Physics::Raycast(start, d, found, config->flightDistance + EffectBeam::kReachMargin, config->layerMask)) {
    // Nothing in reach: the line runs its full flight distance, no marker is placed, and the
    // report is empty.
    line_->SetPosition(1, start + d * config->flightDistance);
    return true;
  }
  hit_ = found;
  const engine::Vector3 point = found.point();
  const engine::Vector3 v = (point - start).normalized();
  // Offsets run back along the ray here, not upward: for a hit 10 units away, a markerOffset of
  // 0.5 puts the end markers at 9.5.
  const engine::Vector3 p = point - v * markerOffset;
  line_->SetPosition(1, point - v * config->colliderRadius);
  Place(startMarker, start);
  Place(endMarker, p);
  Place(endMarkerB, p);
  Place(raisedMarker, point - v * raisedOffset);
  if (engine::GameObject* marker = impactMarker.get()) {
    marker->transform()->SetPosition(p);
    // Turned after it is moved, because LookAt aims from the current position; the marker then
    // faces out along the surface normal.
    marker->transform()->LookAt(p + found.normal());
  }
  return true;
}

}  // namespace effects
