#pragma once
// Walks a character-controller body to the ground point a single finger holds (or lifts from),
// jumps on a touch of a jump button, and with two fingers pinches the zoom of a ClipAvoidingZoom
// camera or twists a camera pivot about the vertical axis. A small gesture state machine tells
// the cases apart.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUITexture.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "touch_hud/CameraHelpers.h"

#include <array>
#include <vector>

namespace touch_hud {

class TapMoveControl : public engine::Behaviour {
  LANTERN_OBJECT(TapMoveControl, engine::Behaviour)

  // Gesture states.
  static constexpr int kIdle = 0;
  static constexpr int kFirstFingerDown = 1;
  static constexpr int kSteering = 2;
  static constexpr int kTwoFingersDown = 3;
  static constexpr int kPinching = 4;
  static constexpr int kTwisting = 5;
  static constexpr int kWaitingForRelease = 6;
  static constexpr float kPivotSmoothTime = 0.3f;
  static constexpr float kLastStepDistance = 1;

  engine::Ref<engine::GameObject> cameraObject;
  engine::Ref<engine::Transform> cameraPivot;
  engine::Ref<engine::GUITexture> jumpButton;
  float speed = 0;
  float jumpSpeed = 0;
  float airControlFactor = 0.25f;
  float minimumMoveDistance = 1.0f;
  float moveDelay = 0.25f;
  bool zoomEnabled = false;
  float zoomThreshold = 0;
  float zoomRate = 0;
  bool rotateEnabled = false;
  float rotateThreshold = 1.0f;
  engine::Ref<ClipAvoidingZoom> zoomCamera;
  engine::Ref<engine::Camera> viewCamera;
  engine::Ref<engine::Transform> ownTransform;
  engine::Ref<engine::CharacterController> controller;
  engine::Vector3 moveTarget;
  bool isMoving = false;
  float targetYaw = 0;
  float yawVelocity = 0;
  engine::Vector3 velocity;
  int gestureState = kIdle;
  std::array<int, 2> gestureFingers{-1, -1};
  std::array<engine::Vector2, 2> gestureStartPositions{};
  std::array<int, 2> gestureStartFrames{0, 0};
  float firstTouchTime = 0;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void EndControl();
  void TurnToMovement();
  void ApplyTwoFingerGesture(const engine::Touch& a, const engine::Touch& b);
  void MoveCharacter();
  void ResetGesture();

 private:
  void TwoFingersDown(const std::vector<engine::Touch>& touches);
  void ApplyGesture(const std::vector<engine::Touch>& touches);

  std::vector<engine::Touch> touches_;
};

}  // namespace touch_hud
