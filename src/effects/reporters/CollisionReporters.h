#pragma once
// Make a stationary effect (an explosion, an impact placed by hand) run its collision sequence
// without hitting anything: CollisionReporterOnStart reports once in its life,
// CollisionReporterOnEnable at every activation.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"

namespace effects {

class CollisionReporterOnStart : public engine::Behaviour {
  LANTERN_OBJECT(CollisionReporterOnStart, engine::Behaviour)

 public:
  // Found on waking, so that it is there when Start reports.
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<ProjectileEffectConfig> config_;
};

class CollisionReporterOnEnable : public engine::Behaviour {
  LANTERN_OBJECT(CollisionReporterOnEnable, engine::Behaviour)

 public:
  void Start() override;
  void OnEnable() override;

 private:
  void Report();

  engine::Ref<ProjectileEffectConfig> config_;
  bool started_ = false;
};

}  // namespace effects
