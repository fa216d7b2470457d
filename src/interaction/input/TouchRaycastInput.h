#pragma once
// Touches and left clicks reach the object under the finger or pointer as named messages (a ray
// from `rayCamera` through the screen point, no receiver required), and swipes of one tracked
// finger and drags of the mouse go to the class-wide swipe receiver by direction. Drags are also
// written to the log by direction, with or without a receiver.
//
// The press and release messages are the vocabulary's (InteractionVocabulary), the same texts
// that the view controls answer.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Value.h"
#include "engine/render/Camera.h"
#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

class TouchRaycastInput : public engine::Behaviour {
  LANTERN_OBJECT(TouchRaycastInput, engine::Behaviour)

  static constexpr const char* kTouchBegan = InteractionVocabulary::kTouchBegan;
  static constexpr const char* kTouchMoved = "TouchMoved";
  static constexpr const char* kTouchEnded = InteractionVocabulary::kTouchEnded;
  static constexpr const char* kMouseDown = InteractionVocabulary::kMouseDown;
  static constexpr const char* kMouseUp = InteractionVocabulary::kMouseUp;
  static constexpr const char* kMouseHeld = "MouseHeld";
  static constexpr const char* kSwipeRight = "SwipeRight";
  static constexpr const char* kSwipeLeft = "SwipeLeft";
  static constexpr const char* kSwipeUp = "SwipeUp";
  static constexpr const char* kSwipeDown = "SwipeDown";
  static constexpr const char* kDragUp = "DragUp";
  static constexpr const char* kDragLeft = "DragLeft";
  static constexpr const char* kDragDown = "DragDown";
  static constexpr const char* kDragRight = "DragRight";
  static constexpr const char* kUpWord = "up";
  static constexpr const char* kLeftWord = "left";
  static constexpr const char* kDownWord = "down";
  static constexpr const char* kRightWord = "right";
  static constexpr const char* kDragFormat = "Mouse drag {}";
  // A drag arms after the pointer moved more than this many pixels with the button held.
  static constexpr float kDragArmDistance = 10;
  // Every layer but 11.
  static constexpr int kDefaultLayerMask = -2049;

  // Receives the swipe and drag messages; nothing in the game sets it.
  static inline engine::Ref<engine::GameObject> swipeReceiver;

  engine::Ref<engine::Camera> rayCamera;
  // A swipe is longer than this, in pixels.
  float swipeThreshold = 20;
  bool detectSwipes = false;
  bool detectDrags = false;
  engine::LayerMask layerMask = kDefaultLayerMask;

  engine::Vector2 swipeStart;
  // -1: no finger tracked.
  int swipeFinger = -1;
  engine::Vector3 dragStart;
  bool dragArmed = false;
  engine::Vector3 dragDelta;
  float dragAngle = 0;

  // Degrees counter-clockwise from the positive x axis, in [0, 360).
  static float DirectionAngle(float x, float y);

  void Update() override;

 private:
  void SendUnder(const engine::Vector3& screenPoint, const char* message, const engine::Value& argument = {}) const;
  void TrackSwipe(const engine::Touch& touch);
  void TrackDrag();
};

}  // namespace interaction
