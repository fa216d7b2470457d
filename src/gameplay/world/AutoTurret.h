#pragma once
// A stationary gun: every few seconds it looks for a player in range that it can see, turns toward
// the one it has at a fixed rate and asks its projectile emitter to fire while the target lies
// within a small horizontal angle of its aim. A scan that finds it holding a target drops it, so
// a player standing in view is attacked one interval, left alone the next.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/TimerHandle.h"
#include "gameplay/weapons/ProjectileEmitter.h"

namespace gameplay {

class AutoTurret : public engine::Behaviour {
  LANTERN_OBJECT(AutoTurret, engine::Behaviour)

  // The players' trigger capsules are the only things looked for.
  static constexpr int kTargetLayer = 30;
  // The line of sight ends this far above the collider's origin, about chest height.
  static constexpr float kSightRaise = 1.0f;

  float DetectRadius = 10;
  float TurnRate = 50;  // degrees per second
  float ScanInterval = 2;  // seconds
  float FireConeAngle = 10;  // degrees, measured horizontally
  engine::Ref<engine::Transform> Target;
  framework::TimerHandle ScanTimer;

  void Awake() override;
  void Update() override;

  // The first collider of a player in range whose line of sight is clear or blocked only by
  // itself; null when none.
  virtual engine::Transform* FindTarget();
  virtual void EngageTarget();
  // Picks a target when there is none, drops the one there is otherwise.
  virtual void Scan();

  ProjectileEmitter* Emitter() const { return emitter_.get(); }

 protected:
  engine::Ref<ProjectileEmitter> emitter_;
  engine::Ref<engine::Transform> transform_;
};

}  // namespace gameplay
