/*
 * Each behaviour here stands alone and works on its own transform, camera or body. They share a
 * pattern: Start records a reference state, such as a rest position, a last position or rotation
 * limits, and the per-frame method computes the new pose from it. The orbit camera, the clip plane
 * and the rotation clamp run in LateUpdate, after the Update methods have moved things.
 */
#include "touch_hud/CameraHelpers.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace touch_hud {

using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

LANTERN_REGISTER(PositionFollower) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(copyFacing);
}
LANTERN_REGISTER(DampedFollow2D) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(smoothTime);
}
LANTERN_REGISTER(OrbitCamera) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(distance);
  LANTERN_FIELD(yawSpeed);
  LANTERN_FIELD(pitchSpeed);
  LANTERN_FIELD(pitchMin);
  LANTERN_FIELD(pitchMax);
  LANTERN_FIELD(yaw);
  LANTERN_FIELD(pitch);
}
LANTERN_REGISTER(ClipAvoidingZoom) {
  LANTERN_FIELD(origin);
  LANTERN_FIELD(zoom);
  LANTERN_FIELD(zoomMin);
  LANTERN_FIELD(zoomMax);
  LANTERN_FIELD(seekTime);
  LANTERN_FIELD(smoothIncrease);
}
LANTERN_REGISTER(ObliqueClipCamera) { LANTERN_FIELD(clipLevelObject); }
LANTERN_REGISTER(TiltBall) {
  LANTERN_FIELD(tiltDirection);
  LANTERN_FIELD(tiltForce);
}
LANTERN_REGISTER(RotationClamp) {
  LANTERN_FIELD(axis);
  LANTERN_FIELD(minAngle);
  LANTERN_FIELD(maxAngle);
}

// Copying the forward vector carries over where the target points but not its roll about that
// direction.
void PositionFollower::Update() {
  ownTransform->SetPosition(target->position());
  if (copyFacing) ownTransform->SetForward(target->forward());
}

// x and y are damped separately, each with its own component of followVelocity. SmoothDamp updates
// that velocity and needs it again on the next frame, so it must not be reset in between.
void DampedFollow2D::Update() {
  Vector3 p = ownTransform->position();
  p.x = engine::Mathf::SmoothDamp(p.x, target->position().x, followVelocity.x, smoothTime);
  ownTransform->SetPosition(p);
  p.y = engine::Mathf::SmoothDamp(p.y, target->position().y, followVelocity.y, smoothTime);
  ownTransform->SetPosition(p);
}

// Starts from the angles the object already has, which replaces any yaw and pitch set in the
// scene. Freezing the body's rotation keeps physics from turning the camera as well.
void OrbitCamera::Start() {
  const Vector3 euler = transform()->eulerAngles();
  yaw = euler.y;
  pitch = euler.x;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
}

// Wraps by at most one turn before clamping: with limits -20 and 80, 370 becomes 10 and stays,
// while 100 is cut to 80.
float OrbitCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return engine::Mathf::Clamp(angle, min, max);
}

void OrbitCamera::LateUpdate() {
  if (!target || !(engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1))) {
    engine::Cursor::SetVisible(true);
    return;
  }
  const Vector3 mouse = engine::Input::mousePosition();
  // Mouse y counts from the bottom of the screen, so height minus y is the distance from the top.
  // On a screen 1080 high, a pointer at (300, 900) is 180 from the top and counts as in the
  // corner.
  const bool inCorner =
      mouse.x < kCornerWidth && static_cast<float>(engine::Screen::height()) - mouse.y < kCornerHeight;
  if (inCorner) return;
  engine::Cursor::SetVisible(false);
  yaw += engine::Input::GetAxis(kYawAxis) * yawSpeed * kAxisStep;
  pitch -= engine::Input::GetAxis(kPitchAxis) * pitchSpeed * kAxisStep;
  pitch = ClampAngle(pitch, static_cast<float>(pitchMin), static_cast<float>(pitchMax));
  const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0);
  transform()->SetRotation(rotation);
  // Turning (0, 0, -distance) by the new rotation puts the camera behind the target along its own
  // view, so the target stays centred at that distance.
  transform()->SetPosition(rotation * Vector3(0, 0, -distance) + target->position());
}

// The rest position has to be taken before Update first moves the transform, since later positions
// are all computed from it; reading the current one each time would add up the zoom.
void ClipAvoidingZoom::Start() {
  ownTransform = transform();
  restLocalPosition = ownTransform->localPosition();
  currentZoom = zoom;
}

void ClipAvoidingZoom::Update() {
  zoom = engine::Mathf::Clamp(zoom, zoomMin, zoomMax);
  const Vector3 forward = ownTransform->forward();
  engine::Transform& parent = engine::Required(ownTransform->parent(), *this, "parent");
  // The view direction is in world space while the rest position is in the parent's, so the zoom
  // offset is converted before the two are added.
  const Vector3 wanted = parent.TransformPoint(restLocalPosition + parent.InverseTransformDirection(forward * zoom));
  engine::RaycastHit hit;
  // When blocked, the zoom becomes the distance from the rest position to a point one unit past
  // the hit along the view. With the rest position at 0 and a hit 3 ahead of it, the target zoom
  // is 4.
  if (engine::Physics::Linecast(origin->position(), wanted, hit, kObstacleLayers))
    targetZoom = Vector3::Distance(parent.TransformPoint(restLocalPosition), hit.point() + forward);
  else
    targetZoom = zoom;
  targetZoom = engine::Mathf::Clamp(targetZoom, zoomMin, zoomMax);
  // A shrinking zoom is eased back; a growing one jumps forward at once unless smoothIncrease is
  // set, so that an obstacle does not stay in front of the camera while it eases.
  if (smoothIncrease || targetZoom <= currentZoom)
    currentZoom = engine::Mathf::SmoothDamp(currentZoom, targetZoom, zoomVelocity, seekTime);
  else
    currentZoom = targetZoom;
  ownTransform->SetLocalPosition(restLocalPosition + parent.InverseTransformDirection(forward * currentZoom));
}

void ObliqueClipCamera::LateUpdate() {
  engine::Camera& camera = engine::Required(GetComponent<engine::Camera>(), *this);
  const engine::Matrix4x4 toCamera = camera.worldToCameraMatrix();
  // The plane is expressed in camera space as a normal n and the offset -dot(p, n), which makes
  // the plane equation zero at the level object's position.
  const Vector3 p = toCamera.MultiplyPoint(clipLevelObject->position());
  const Vector3 n = toCamera.MultiplyVector(Vector3(0, -1, 0)).normalized();
  camera.SetProjectionMatrix(ObliqueProjection(camera.projectionMatrix(), Vector4(n.x, n.y, n.z, -Vector3::Dot(p, n))));
}

// The matrix is stored by columns: indexes 2, 6, 10 and 14 form the third row, and 3, 7, 11 and 15
// the fourth. Making the third row c minus the fourth turns the sum of the two, which defines the
// near plane, into c. The factor 2 over the dot product makes c times q equal 2; q has a clip w of
// 1, so its depth is 2 - 1 = 1 and it stays on the far plane.
engine::Matrix4x4 ObliqueClipCamera::ObliqueProjection(engine::Matrix4x4 projection, Vector4 clip) {
  const Vector4 q = projection.inverse() * Vector4(engine::Mathf::Sign(clip.x), engine::Mathf::Sign(clip.y), 1, 1);
  const Vector4 c = clip * (2.0f / Vector4::Dot(clip, q));
  projection.m[2] = c.x - projection.m[3];
  projection.m[6] = c.y - projection.m[7];
  projection.m[10] = c.z - projection.m[11];
  projection.m[14] = c.w - projection.m[15];
  return projection;
}

void TiltBall::Start() {
  rollDivisor = engine::Required(GetComponent<engine::Collider>(), *this).bounds().size().x * 6.2831855f;
  lastPosition = transform()->position();
}

void TiltBall::Update() {
  const Vector3 a = engine::Input::acceleration();
  tiltDirection.x = -a.y;
  tiltDirection.z = a.x;
  engine::Required(GetComponent<engine::Rigidbody>(), *this).AddForce(tiltDirection * tiltForce * engine::Time::deltaTime());
  const Vector3 moved = transform()->position() - lastPosition;
  // The turn axis lies across the path: movement along z turns about x, and movement along x about
  // negative z. A move of rollDivisor along z gives 360 degrees. World space is needed because the
  // ball's own axes turn with it.
  transform()->Rotate(Vector3(moved.z, 0, -moved.x) / rollDivisor * 360, engine::Space::World);
  lastPosition = transform()->position();
}

float RotationClamp::AngleOf(const Quaternion& local) const { return local.eulerAngles()[axis]; }

void RotationClamp::Start() {
  ownTransform = transform();
  valid_ = axis >= 0 && axis <= 2;
  if (!valid_) {
    engine::Debug::LogError(kBadAxisError, this);
    return;
  }
  axisVector = Vector3();
  axisVector[axis] = 1;
  // The limits are relative to the starting angle: a start of 30 with a minimum of -20 and a
  // maximum of 40 gives limits at 10 and 70 and a range of 60.
  const Quaternion start = Quaternion::AngleAxis(AngleOf(ownTransform->localRotation()), axisVector);
  lowerLimit = start * Quaternion::AngleAxis(minAngle, axisVector);
  upperLimit = start * Quaternion::AngleAxis(maxAngle, axisVector);
  allowedRange = maxAngle - minAngle;
}

void RotationClamp::LateUpdate() {
  if (!valid_) return;
  const Quaternion r = Quaternion::AngleAxis(AngleOf(ownTransform->localRotation()), axisVector);
  const float dl = Quaternion::Angle(r, lowerLimit);
  const float du = Quaternion::Angle(r, upperLimit);
  // An angle is inside when it is no farther than the whole range from both limits. With limits 10
  // and 70, 50 is 40 and 20 away and passes; 100 is 90 from the lower limit, so it is set to the
  // nearer one, 70. Comparing rotations avoids trouble where angles wrap at 360.
  if (dl <= allowedRange && du <= allowedRange) return;
  Vector3 euler = ownTransform->localEulerAngles();
  // Replaces the one component and writes the others back as read.
  euler[axis] = AngleOf(dl <= du ? lowerLimit : upperLimit);
  ownTransform->SetLocalEulerAngles(euler);
}

}  // namespace touch_hud
