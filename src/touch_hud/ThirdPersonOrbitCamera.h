#pragma once
// Keeps a camera behind and above a ThirdPersonMover on the same object: it follows the body's yaw
// with smoothing, holds still while the player has only just started or stopped moving, turns
// round when the body backs away, snaps behind on a button, follows the height with an allowance
// for jumps and pitches up so that the body stays inside a band of the screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "touch_hud/ThirdPersonMover.h"

namespace touch_hud {

class ThirdPersonOrbitCamera : public engine::Behaviour {
  LANTERN_OBJECT(ThirdPersonOrbitCamera, engine::Behaviour)

  static constexpr const char* kSnapButton = "Fire2";
  static constexpr const char* kNoCameraText = "ThirdPersonOrbitCamera: no camera to move; switched off";
  static constexpr const char* kNoMoverText = "ThirdPersonOrbitCamera: no ThirdPersonMover on the object; the camera stays";

  engine::Ref<engine::Transform> cameraTransform;
  engine::Ref<engine::Transform> followTarget;
  float followDistance = 7;
  float followHeight = 3;
  float yawSmoothTime = 0.3f;
  float yawMaxSpeed = 15;
  float heightSmoothTime = 0.3f;
  float snapSmoothTime = 0.2f;
  float snapMaxSpeed = 720;
  float headScreenLimit = 0.75f;
  float cameraLockDelay = 0.2f;
  engine::Vector3 headOffset;
  engine::Vector3 centerOffset;
  float heightVelocity = 0;
  float yawVelocity = 0;
  bool isSnapping = false;
  engine::Ref<ThirdPersonMover> mover;
  float targetHeight = 100000;

  void Awake() override;
  void LateUpdate() override { FollowTarget(); }

  void FollowTarget();
  void SnapToTarget();
  void AimAtTarget(const engine::Vector3& centre);
  // The distance of the two yaws taken in 0..360, not the shorter way round: 350 and 10 are 340
  // apart.
  static float AngleBetweenYaws(float a, float b);
  void DrawDebugLine() const;
  engine::Vector3 TargetCenterOffset() const { return centerOffset; }
};

}  // namespace touch_hud
