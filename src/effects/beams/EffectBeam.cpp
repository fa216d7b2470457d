/*
 * Casts one ray per frame and uses it in two ways: the visuals follow it every frame, while the
 * impact effect and the collision report wait for a change of collider. Start caches the
 * transforms and particles, finds the settings and clears the state; a later enable repeats just
 * the clearing, and disabling switches the impact off. hit_ holds the latest hit and last_hit_ the
 * last one reported, which each new hit is compared with.
 */
#include "effects/beams/EffectBeam.h"

#include "effects/surface/MaterialOnHit.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace effects {

LANTERN_REGISTER(EffectBeam) {
  LANTERN_FIELD(hitEffectObject);
  LANTERN_FIELD(impactPrefab);
  LANTERN_FIELD(stretchObject);
  LANTERN_FIELD(midpointObject);
  LANTERN_FIELD(keepMidpoint);
  LANTERN_FIELD(lines);
}

void EffectBeam::Start() {
  own_ = transform();
  if (engine::GameObject* h = hitEffectObject.get()) {
    hit_effect_ = h->transform();
    for (engine::ParticleSystem* s : h->GetComponentsInChildren<engine::ParticleSystem>()) hit_particles_.emplace_back(s);
  }
  if (stretchObject) stretch_ = stretchObject->transform();
  config_ = FindEffectConfig(transform());
  if (!config_) engine::Debug::LogWarning(ProjectileEffectConfig::kMissingSettings, this);
  if (midpointObject) midpoint_ = midpointObject->transform();
  Reset();
  started_ = true;
}

void EffectBeam::OnEnable() {
  // Before Start has run nothing is cached yet, and Start does its own Reset.
  if (started_) Reset();
}

void EffectBeam::OnDisable() { SwitchImpactOff(); }

// The last hit is kept: a beam re-enabled on the collider it hit before does not report it again.
void EffectBeam::Reset() {
  hit_ = engine::RaycastHit();
  moving_ = false;
}

void EffectBeam::SwitchImpactOff() {
  if (ProjectileEffectConfig* impact = impact_config_.get()) impact->effectActive = false;
}

void EffectBeam::Update() {
  ProjectileEffectConfig* config = config_.get();
  if (config == nullptr) return;
  // The first frame after a reset only sets the flag; casting and drawing begin one frame later.
  if (!moving_) {
    moving_ = true;
    return;
  }
  const engine::Vector3 start = transform()->position();
  const engine::Vector3 fwd = transform()->forward();
  engine::Vector3 end = start + fwd * config->flightDistance;
  engine::RaycastHit found;
  engine::Transform* hit_effect = hit_effect_.get();
  // With a flight distance of 20 the ray reaches 21: a surface at 20.5 is hit and the beam is
  // drawn to it, while a miss ends the beam at 20.
  if (engine::Physics::Raycast(start, fwd, found, config->flightDistance + kReachMargin, config->layerMask)) {
    hit_ = found;
    if (found.collider() != last_hit_.collider()) {
      // Must come before Report, which replaces impact_config_; afterwards the old impact could no
      // longer be reached and would stay lit.
      SwitchImpactOff();
      last_hit_ = hit_;
      Report();
      if (hit_effect != nullptr)
        for (auto& s : hit_particles_)
          if (s) s->Play();
    }
    // Pulled back along the ray by the collider radius, so the effect sits in front of the surface
    // and not in it.
    if (hit_effect != nullptr) hit_effect->SetPosition(found.point() - fwd * config->colliderRadius);
    end = found.point();
  } else if (hit_effect != nullptr) {
    for (auto& s : hit_particles_)
      if (s) s->Stop();
  }
  if (hit_effect != nullptr) hit_effect->LookAt(hit_.point() + hit_.normal());
  if (keepMidpoint)
    if (engine::Transform* midpoint = midpoint_.get()) midpoint->SetPosition((start + end) / 2);
  for (auto& ref : lines) {
    if (engine::LineRenderer* line = ref.get()) {
      line->SetPosition(0, end);
      line->SetPosition(1, start);
    }
  }
  if (engine::Transform* stretch = stretch_.get())
    stretch->SetLocalScale(engine::Vector3(engine::Vector3::Distance(start, end) * 0.5f, 1, 1));
}

void EffectBeam::Report() {
  engine::Transform* hit_transform = hit_.transform();
  if (impactPrefab && hit_transform != nullptr) {
    // Searching the hit object's children first keeps effects from piling up when the beam returns
    // to it. Whichever branch runs, impact_config_ ends as the impact now lit, or null, for the
    // next SwitchImpactOff.
    auto* existing = hit_transform->gameObject()->GetComponentInChildren<MaterialOnHit>();
    ProjectileEffectConfig* placed = existing ? existing->GetComponent<ProjectileEffectConfig>() : nullptr;
    if (placed != nullptr) {
      impact_config_ = placed;
      placed->effectActive = true;
    } else if (engine::GameObject* instance = AttachImpactEffect(hit_, impactPrefab.get())) {
      impact_config_ = instance->GetComponent<ProjectileEffectConfig>();
    } else {
      impact_config_ = nullptr;
    }
  }
  // Reported with or without an impact prefab. config_ needs no test here, as Update has already
  // checked it.
  config_->OnCollision(EffectCollisionInfo{hit_});
}

}  // namespace effects
