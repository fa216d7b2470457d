#pragma once
// The rigidbody player's mouse-look rig: smoothed mouse look, a lean against the turn, and a
// landing tilt that the controller sets on hard landings through the one registered rig.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace player {

class PlayerHeadBob : public engine::Behaviour {
  LANTERN_OBJECT(PlayerHeadBob, engine::Behaviour)

  static constexpr const char* kMouseXAxis = "Mouse X";
  static constexpr const char* kMouseYAxis = "Mouse Y";

  // The last started rig with FollowHead set.
  static inline engine::Ref<PlayerHeadBob> instance;

  engine::Ref<engine::Transform> Head;
  engine::Vector3 headRest;
  int LookMode = 0;  // 1: the mouse turns the yaw only; otherwise the pitch
  float BaseSensitivity = 15;
  float PitchMin = -60;
  float PitchMax = 60;
  float pitch = 0;  // degrees
  float yaw = 0;    // degrees
  engine::Vector2 smoothedInput;
  float SmoothingSteps = 4;
  bool FollowHead = false;
  float tiltA = 0;
  float tiltB = 0;
  float tiltATarget = 0;
  float tiltBTarget = 0;
  float tiltARate = 10;
  float tiltBRate = 10;
  float PitchSign = 1;
  float Sensitivity = 0;  // recomputed at start

  void Start() override;
  void Update() override;
  // Only tilt B moves the rig.
  void SetLandingTilt(float targetA, float targetB, float rateA, float rateB);
};

}  // namespace player
