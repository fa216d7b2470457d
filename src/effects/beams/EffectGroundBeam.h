#pragma once
// A one-shot beam, a lightning strike: each activation casts once, straight down to the ground or
// toward the config's target, sets its line's two points, places its markers at the ends and
// reports the hit once. Successive strikes cycle the material's variant through 0, 1 and 2.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"

namespace effects {

class EffectGroundBeam : public engine::Behaviour {
  LANTERN_OBJECT(EffectGroundBeam, engine::Behaviour)

 public:
  static constexpr const char* kVariantProperty = "_Variant";
  static constexpr int kVariants = 3;

  bool castDown = false;
  float raisedOffset = 0.3f;
  float markerOffset = 0.2f;
  engine::Ref<engine::GameObject> impactMarker;
  engine::Ref<engine::GameObject> startMarker;
  engine::Ref<engine::GameObject> endMarker;
  engine::Ref<engine::GameObject> endMarkerB;
  engine::Ref<engine::GameObject> raisedMarker;

  void Start() override;
  void OnEnable() override;

  int variant() const { return variant_; }
  const engine::RaycastHit& hit() const { return hit_; }

 private:
  void Fire();
  bool StrikeDown(const engine::Vector3& start);
  bool StrikeAtTarget(const engine::Vector3& start);

  engine::Ref<ProjectileEffectConfig> config_;
  engine::Ref<engine::Transform> start_;
  engine::Ref<engine::Transform> target_;
  engine::Ref<engine::LineRenderer> line_;
  int variant_ = 0;
  engine::RaycastHit hit_;
  bool started_ = false;
};

}  // namespace effects
