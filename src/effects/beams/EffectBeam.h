#pragma once
// A continuous beam: every frame it casts a ray forward from its own object, draws its lines from
// the hit point (or the end of its reach) back to its origin, keeps a hit-point effect on the hit
// and reports a collision each time the ray starts hitting a different collider. At such a change
// it lights an impact effect on the newly hit object (re-using the one it placed there before)
// and switches the previous impact off.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace effects {

class EffectBeam : public engine::Behaviour {
  LANTERN_OBJECT(EffectBeam, engine::Behaviour)

 public:
  // The ray reaches this far beyond the flight distance, so a surface right at the end is found.
  static constexpr float kReachMargin = 1;

  engine::Ref<engine::GameObject> hitEffectObject;
  engine::Ref<engine::GameObject> impactPrefab;
  engine::Ref<engine::GameObject> stretchObject;
  engine::Ref<engine::GameObject> midpointObject;
  bool keepMidpoint = false;
  std::vector<engine::Ref<engine::LineRenderer>> lines;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const engine::RaycastHit& lastHit() const { return last_hit_; }
  ProjectileEffectConfig* impactConfig() const { return impact_config_.get(); }

 private:
  void Reset();
  void Report();
  void SwitchImpactOff();

  engine::Ref<ProjectileEffectConfig> config_;
  engine::Ref<engine::Transform> own_;
  engine::Ref<engine::Transform> hit_effect_;
  engine::Ref<engine::Transform> stretch_;
  engine::Ref<engine::Transform> midpoint_;
  std::vector<engine::Ref<engine::ParticleSystem>> hit_particles_;
  engine::RaycastHit hit_;
  engine::RaycastHit last_hit_;
  engine::Ref<ProjectileEffectConfig> impact_config_;
  bool started_ = false;
  bool moving_ = false;
};

}  // namespace effects
