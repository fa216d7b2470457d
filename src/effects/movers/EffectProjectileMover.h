#pragma once
// Flies an effect toward its config's target (spread within the area radius) or along its motion
// vector, with an optional sideways wobble and speed curve. Each frame it casts a ray one step
// plus the collider radius ahead: a hit ends the flight with a report that carries the hit, an
// impact placed on the hit object and that object's own hit visuals; reaching the destination
// ends it with an empty report. Every re-activation starts a new flight from where it stands.

#include "effects/config/ProjectileEffectConfig.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace effects {

class EffectProjectileMover : public engine::Behaviour {
  LANTERN_OBJECT(EffectProjectileMover, engine::Behaviour)

 public:
  // `wobbleAxes`: which axes the two wobble values drive.
  static constexpr int kNoWobble = 0;
  static constexpr int kWobbleXY = 1;
  static constexpr int kWobbleXZ = 2;
  static constexpr int kWobbleYZ = 3;
  static constexpr int kWobbleAll = 4;
  // An area radius counts as set above this.
  static constexpr float kRadiusEpsilon = 0.001f;

  float wobbleAmplitude = 0;
  float wobbleFrequency = 0;
  float wobbleFrequencySpread = 0;
  int wobbleAxes = kNoWobble;
  engine::Ref<engine::GameObject> impactPrefab;
  engine::Ref<engine::GameObject> midpointObject;
  engine::AnimationCurve speedCurve;
  float speedCurveDuration = 1;
  bool keepMidpoint = false;
  bool lookAtTarget = false;
  bool attachToHit = false;
  bool moveConfigObject = true;
  bool wobbleOwnTransform = false;
  bool wobbleFadesWithDistance = false;
  bool reportCollision = true;
  bool restoreParentOnDisable = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool finished() const { return finished_; }
  engine::Vector3 destination() const { return destination_; }
  engine::Vector3 startPosition() const { return start_position_; }
  engine::Vector3 aoeOffset() const { return aoe_offset_; }
  const engine::RaycastHit& hit() const { return hit_; }
  engine::Transform* moved() const { return moved_.get(); }

 private:
  void Init();
  void DrawWobble();
  void ComputeWobbleOffset();
  void HandleHit();

  engine::Ref<ProjectileEffectConfig> config_;
  engine::Ref<engine::Transform> moved_;
  engine::Ref<engine::Transform> target_;
  engine::Ref<engine::Transform> own_;
  engine::Ref<engine::Transform> midpoint_;
  engine::Vector3 destination_;
  engine::Vector3 start_position_;
  engine::Vector3 parent_start_position_;
  engine::RaycastHit hit_;
  engine::Vector3 wobble_offset_;
  engine::Vector3 previous_wobble_offset_;
  float inner_rate_ = 0;
  float start_time_ = 0;
  float rate_a_ = 0;
  float amplitude_a_ = 0;
  float amplitude_b_ = 0;
  int phase_sign_ = 0;
  int sign_a_ = 0;
  int sign_b_ = 0;
  engine::Vector3 aoe_offset_;
  bool finished_ = false;
  bool started_ = false;
  bool moving_ = false;
};

}  // namespace effects
