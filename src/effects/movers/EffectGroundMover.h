#pragma once
// Slides an effect along the ground toward its config's target (or a point the flight distance
// away in that direction), kept on the ground by a ray cast down from half a unit up, and reports
// an empty collision when it arrives. Every re-activation starts a new run from where it stands.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace effects {

class EffectGroundMover : public engine::Behaviour {
  LANTERN_OBJECT(EffectGroundMover, engine::Behaviour)

 public:
  // The ground is looked for from this height, so the slide never climbs above it.
  static constexpr float kSnapHeight = 0.5f;

  bool moveConfigObject = true;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  bool finished() const { return finished_; }
  engine::Vector3 destination() const { return destination_; }

 private:
  void Init();
  void SnapToGround(const engine::Vector3& from);

  engine::Ref<ProjectileEffectConfig> config_;
  engine::Ref<engine::Transform> moved_;
  engine::Ref<engine::Transform> target_;
  engine::Vector3 destination_;
  std::vector<engine::Ref<engine::ParticleSystem>> systems_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace effects
