#pragma once
// Small behaviours that scenes place on cameras and objects: two followers, a mouse orbit camera,
// a zoom that keeps the camera in front of obstacles (the tap-to-move control pinches its zoom), a
// camera whose near clipping surface is tilted to a level through an object, a ball rolled by
// tilting the device, and a limiter of a transform's local rotation about one axis.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace touch_hud {

// Puts the object where its target is, and (when set) turns it the target's way.
class PositionFollower : public engine::Behaviour {
  LANTERN_OBJECT(PositionFollower, engine::Behaviour)

  engine::Ref<engine::Transform> target;
  bool copyFacing = false;
  engine::Ref<engine::Transform> ownTransform;

  void Start() override { ownTransform = transform(); }
  void Update() override;
};

// Eases the object's x and y toward its target's, keeping its z.
class DampedFollow2D : public engine::Behaviour {
  LANTERN_OBJECT(DampedFollow2D, engine::Behaviour)

  engine::Ref<engine::Transform> target;
  float smoothTime = 0.3f;
  engine::Ref<engine::Transform> ownTransform;
  engine::Vector2 followVelocity;

  void Start() override { ownTransform = transform(); }
  void Update() override;
};

// Orbits its target while a mouse button is held outside the screen's top-left corner (where a
// demonstration's buttons sit).
class OrbitCamera : public engine::Behaviour {
  LANTERN_OBJECT(OrbitCamera, engine::Behaviour)

  static constexpr const char* kYawAxis = "Mouse X";
  static constexpr const char* kPitchAxis = "Mouse Y";
  static constexpr float kCornerWidth = 350;
  static constexpr float kCornerHeight = 250;
  static constexpr float kAxisStep = 0.02f;

  engine::Ref<engine::Transform> target;
  float distance = 10;
  float yawSpeed = 250;
  float pitchSpeed = 120;
  int pitchMin = -20;
  int pitchMax = 80;
  float yaw = 0;
  float pitch = 0;

  void Start() override;
  void LateUpdate() override;
  static float ClampAngle(float angle, float min, float max);
};

// Moves the camera along its view by a zoom, and forward in front of anything between an origin
// and where the zoom would put it; it eases back out once the way is clear.
class ClipAvoidingZoom : public engine::Behaviour {
  LANTERN_OBJECT(ClipAvoidingZoom, engine::Behaviour)

  // Every layer but 2 (ignore raycasts) and 8 (the local player).
  static constexpr int kObstacleLayers = -261;

  engine::Ref<engine::Transform> origin;
  float zoom = 0;
  float zoomMin = -5;
  float zoomMax = 5;
  float seekTime = 1.0f;
  bool smoothIncrease = false;
  engine::Vector3 restLocalPosition;
  engine::Ref<engine::Transform> ownTransform;
  float currentZoom = 0;
  float targetZoom = 0;
  float zoomVelocity = 0;

  void Start() override;
  void Update() override;
};

// Tilts the camera's near clipping surface to the horizontal level through an object. Its normal
// is the world's down direction, so what lies above the level is cut away and only what lies
// below it is drawn.
class ObliqueClipCamera : public engine::Behaviour {
  LANTERN_OBJECT(ObliqueClipCamera, engine::Behaviour)

  engine::Ref<engine::Transform> clipLevelObject;

  void LateUpdate() override;
  static engine::Matrix4x4 ObliqueProjection(engine::Matrix4x4 projection, engine::Vector4 clip);
};

// A ball pushed by the device's tilt and turned to roll along the way it went.
class TiltBall : public engine::Behaviour {
  LANTERN_OBJECT(TiltBall, engine::Behaviour)

  engine::Vector3 tiltDirection;
  float tiltForce = 0;
  float rollDivisor = 0;
  engine::Vector3 lastPosition;

  void Start() override;
  void Update() override;
};

// Keeps a transform's local rotation about one axis within limits around where it started.
class RotationClamp : public engine::Behaviour {
  LANTERN_OBJECT(RotationClamp, engine::Behaviour)

  static constexpr const char* kBadAxisError = "RotationClamp: the axis must be 0 (x), 1 (y) or 2 (z); clamping nothing";

  int axis = 0;
  float minAngle = 0;
  float maxAngle = 0;
  engine::Ref<engine::Transform> ownTransform;
  engine::Vector3 axisVector;
  engine::Quaternion lowerLimit;
  engine::Quaternion upperLimit;
  float allowedRange = 0;

  void Start() override;
  void LateUpdate() override;

 private:
  float AngleOf(const engine::Quaternion& local) const;
  bool valid_ = false;
};

}  // namespace touch_hud
