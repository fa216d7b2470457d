#pragma once
// A turret that swings left and right around the heading it woke with while it has no target, and
// keeps one part of its model (a base, a stand) at that part's own tilt while it follows the
// turret's heading. The sweep stops at once when a target is taken and comes back after the
// turret has been idle for two scan intervals.
// The swing is the shared rotation wobble (also: SmoothNoiseWobble).

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "gameplay/world/AutoTurret.h"
#include "player/RotationWobble.h"

namespace gameplay {

class SweepingTurret : public AutoTurret {
  LANTERN_OBJECT(SweepingTurret, AutoTurret)

  engine::Ref<player::RotationWobble> Sweep;
  engine::Ref<engine::GameObject> LevelPart;
  engine::Vector3 LevelPartAngles;  // world Euler angles; the yaw follows the turret
  float SweepAmplitude = 100;  // degrees either side
  float SweepSpeed = 0.5f;     // radians per second
  float SweepOffset = 0;       // degrees added to the yaw
  framework::TimerHandle IdleTimer;

  void Awake() override;
  void Update() override;

  void ResumeSweep();
};

}  // namespace gameplay
