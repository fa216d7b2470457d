/*
 * Each late update turns the mover's state into one camera pose: a goal yaw is chosen and damped,
 * the height is damped on its own, the position is built from both, and the rotation is worked out
 * last from that position. The two damping velocities, the snapping flag and the held target
 * height carry over from frame to frame. Awake has to find the camera and the mover first, and it
 * ends with a snap so that following starts from behind the body.
 */
#include "touch_hud/ThirdPersonOrbitCamera.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace touch_hud {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

LANTERN_REGISTER(ThirdPersonOrbitCamera) {
  LANTERN_FIELD(cameraTransform);
  LANTERN_FIELD(followTarget);
  LANTERN_FIELD(followDistance);
  LANTERN_FIELD(followHeight);
  LANTERN_FIELD(yawSmoothTime);
  LANTERN_FIELD(yawMaxSpeed);
  LANTERN_FIELD(heightSmoothTime);
  LANTERN_FIELD(snapSmoothTime);
  LANTERN_FIELD(snapMaxSpeed);
  LANTERN_FIELD(headScreenLimit);
  LANTERN_FIELD(cameraLockDelay);
  LANTERN_FIELD(headOffset);
  LANTERN_FIELD(centerOffset);
  LANTERN_FIELD(heightVelocity);
  LANTERN_FIELD(yawVelocity);
  LANTERN_FIELD(isSnapping);
  LANTERN_FIELD(mover);
  LANTERN_FIELD(targetHeight);
  LANTERN_CALLABLE(FollowTarget);
  LANTERN_CALLABLE(SnapToTarget);
  LANTERN_CALLABLE(DrawDebugLine);
}

void ThirdPersonOrbitCamera::Awake() {
  if (!cameraTransform)
    if (engine::Camera* main = engine::Camera::main()) cameraTransform = main->transform();
  if (!cameraTransform) {
    engine::Debug::Log(kNoCameraText, this);
    SetEnabled(false);
    return;
  }
  followTarget = transform();
  mover = GetComponent<ThirdPersonMover>();
  if (mover) {
    // The bounds are in world space, so the object's position is taken off to get offsets that can
    // be added to it later. With the origin at y 0, a centre at 1 and a top at 2, centerOffset.y
    // is 1 and headOffset.y is 2.
    if (auto* controller = GetComponent<engine::CharacterController>()) {
      const engine::Bounds bounds = controller->bounds();
      const Vector3 origin = followTarget->position();
      centerOffset = bounds.center - origin;
      headOffset = centerOffset;
      headOffset.y = bounds.max().y - origin.y;
    }
  } else {
    engine::Debug::Log(kNoMoverText, this);
  }
  SnapToTarget();
}

float ThirdPersonOrbitCamera::AngleBetweenYaws(float a, float b) {
  return std::fabs(Mathf::Repeat(b, 360) - Mathf::Repeat(a, 360));
}

void ThirdPersonOrbitCamera::FollowTarget() {
  if (!mover) return;
  const Vector3 centre = followTarget->position() + centerOffset;
  float want = followTarget->eulerAngles().y;
  float yaw = cameraTransform->eulerAngles().y;

  if (engine::Input::GetButton(kSnapButton)) isSnapping = true;
  if (isSnapping) {
    // The flag clears within 3 degrees of the goal, but this frame still damps with the snap
    // timing; the ordinary branch takes over on the next one.
    if (AngleBetweenYaws(yaw, want) < 3) isSnapping = false;
    yaw = Mathf::SmoothDamp(yaw, want, yawVelocity, snapSmoothTime, snapMaxSpeed);
  } else {
    // Making the current yaw the goal holds the camera, apart from what is left in yawVelocity. It
    // has to come before the backing-up test, which then sees a difference of 0 and adds no half
    // turn.
    if (mover->CameraLockTime() < cameraLockDelay) want = yaw;
    if (AngleBetweenYaws(yaw, want) > 160 && mover->IsBackingUp()) want += 180;
    yaw = Mathf::SmoothDamp(yaw, want, yawVelocity, yawSmoothTime, yawMaxSpeed);
  }

  const float wantedHeight = centre.y + followHeight;
  if (mover->IsInJump()) {
    // During a jump the held height only drops, or catches up once the body is more than 5 above
    // it. Held at 4, a wanted 4.5 changes nothing, while 9.5 is taken over. The large starting
    // value of targetHeight lets the first call take the wanted height even in mid-jump.
    if (wantedHeight < targetHeight || wantedHeight - targetHeight > 5) targetHeight = wantedHeight;
  } else {
    targetHeight = wantedHeight;
  }
  const float height = Mathf::SmoothDamp(cameraTransform->position().y, targetHeight, heightVelocity, heightSmoothTime);

  // The yaw turns a backward unit vector, so yaw 0 and distance 7 put the camera 7 behind the
  // centre on z. Its y is then replaced by the damped height.
  Vector3 place = centre + Quaternion::Euler(0, yaw, 0) * Vector3(0, 0, -1) * followDistance;
  place.y = height;
  cameraTransform->SetPosition(place);
  // Aiming reads the camera's position back, so it must follow SetPosition.
  AimAtTarget(centre);
}

void ThirdPersonOrbitCamera::SnapToTarget() {
  // FollowTarget reads its timing from the fields, so they are lent near-instant values for one
  // call and put back afterwards; left in place, they would make later following jump too.
  const float savedHeightTime = heightSmoothTime, savedSnapTime = snapSmoothTime, savedSnapSpeed = snapMaxSpeed;
  heightSmoothTime = 0.001f;
  snapSmoothTime = 0.001f;
  snapMaxSpeed = 10000;
  isSnapping = true;
  FollowTarget();
  heightSmoothTime = savedHeightTime;
  snapSmoothTime = savedSnapTime;
  snapMaxSpeed = savedSnapSpeed;
}

void ThirdPersonOrbitCamera::AimAtTarget(const Vector3& centre) {
  const Vector3 d = centre - cameraTransform->position();
  // Yaw comes from the flattened direction to the body, pitch from the configured offsets alone: 3
  // down over 7 forward is about 23 degrees down, whatever the camera's real height.
  cameraTransform->SetRotation(Quaternion::LookRotation(Vector3(d.x, 0, d.z)) *
                               Quaternion::LookRotation(Vector3(0, -followHeight, followDistance)));
  auto* camera = cameraTransform->GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Ray middle = camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 1));
  const engine::Ray upper = camera->ViewportPointToRay(Vector3(0.5f, headScreenLimit, 1));
  const Vector3 p = middle.GetPoint(followDistance);
  const Vector3 q = upper.GetPoint(followDistance);
  const float a = Vector3::Angle(middle.direction, upper.direction);
  // Estimates the angle from the screen's middle up to the centre, using the degrees per unit of
  // height between the two ray points. With a = 15, p 2 below q and 3 below the centre, extra is
  // 15 / -2 * -3 = 22.5, so the camera pitches up by 7.5. Below a, the centre is still under the
  // limit and the pitch stays.
  const float extra = (a / (p.y - q.y)) * (p.y - centre.y);
  if (extra >= a) cameraTransform->SetRotation(cameraTransform->rotation() * Quaternion::Euler(-(extra - a), 0, 0));
}

void ThirdPersonOrbitCamera::DrawDebugLine() const {
  const Vector3 origin = followTarget->position();
  engine::Debug::DrawLine(origin, origin + headOffset);
}

}  // namespace touch_hud
