/*
 * Turns raw touches and mouse state into messages once per frame. Update sends each touch to
 * whatever its ray hits and then passes it to TrackSwipe, which follows a single finger; the left
 * mouse button goes the same way, and TrackDrag measures its path. Swipes are reported while the
 * finger still moves, drags at the release. Both work on the distance from a stored start point.
 */
#include "interaction/input/TouchRaycastInput.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Statics.h"

#include <fmt/core.h>

namespace interaction {

using engine::Input;
using engine::Mathf;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

float TouchRaycastInput::DirectionAngle(float x, float y) {
  // The axes are answered first, which also keeps the zero vector away from the division below; it
  // gives 0.
  if (x == 0) return y > 0 ? 90.0f : y < 0 ? 270.0f : 0.0f;
  if (y == 0) return x < 0 ? 180.0f : 0.0f;
  const float c = Mathf::Asin(y / Mathf::Sqrt(x * x + y * y)) * 57.29578f;
  // Asin gives only -90 to 90, so the lower right quarter is lifted by a full turn: (30, -10)
  // gives -18.4, then 341.6.
  if (x > 0) return y > 0 ? c : c + 360.0f;
  // Mirrors the angle for the left half: (-30, 10) gives 180 - 18.4 = 161.6, and (-30, -10) gives
  // 198.4.
  return 180.0f - c;
}

void TouchRaycastInput::Update() {
  for (const engine::Touch& touch : Input::touches()) {
    const Vector3 point(touch.position.x, touch.position.y, 0);
    switch (touch.phase) {
      case TouchPhase::Began:
        SendUnder(point, kTouchBegan);
        // Further fingers that land while one is tracked do not replace it or move the start
        // point.
        if (swipeFinger == -1) {
          swipeFinger = touch.fingerId;
          swipeStart = touch.position;
        }
        break;
      case TouchPhase::Moved: SendUnder(point, kTouchMoved, engine::Value(touch.position)); break;
      case TouchPhase::Ended: SendUnder(point, kTouchEnded); break;
      default: break;
    }
    TrackSwipe(touch);
  }

  if (Input::GetMouseButtonDown(0)) SendUnder(Input::mousePosition(), kMouseDown);
  if (Input::GetMouseButtonUp(0)) SendUnder(Input::mousePosition(), kMouseUp);
  if (Input::GetMouseButton(0)) SendUnder(Input::mousePosition(), kMouseHeld, engine::Value(Input::mousePosition()));
  if (detectDrags) TrackDrag();
}

void TouchRaycastInput::TrackSwipe(const engine::Touch& touch) {
  if (touch.fingerId != swipeFinger || !detectSwipes || !swipeReceiver) return;
  const Vector2 delta = touch.position - swipeStart;
  // Dropping the finger here makes a swipe report once; it must lift and touch again to start
  // another. Equal x and y distances count as vertical.
  if (touch.phase == TouchPhase::Moved && delta.magnitude() > swipeThreshold) {
    swipeFinger = -1;
    const char* message = nullptr;
    if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) {
      if (delta.x > 0) message = kSwipeRight;
      if (delta.x < 0) message = kSwipeLeft;
    } else {
      if (delta.y > 0) message = kSwipeUp;
      if (delta.y < 0) message = kSwipeDown;
    }
    if (message != nullptr) swipeReceiver->SendMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
  } else if (touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended) {
    swipeFinger = -1;
  }
}

void TouchRaycastInput::TrackDrag() {
  const Vector3 pointer = Input::mousePosition();
  // The start is stored before the distance test, which would otherwise measure from the previous
  // drag's start on the frame of a new press.
  if (Input::GetMouseButtonDown(0)) dragStart = pointer;
  if (Input::GetMouseButton(0) && !dragArmed && Vector3::Distance(pointer, dragStart) > kDragArmDistance)
    dragArmed = true;
  if (!dragArmed || !Input::GetMouseButtonUp(0)) return;
  dragArmed = false;
  // Once armed, a drag counts until release, even if the pointer comes back: 12 pixels out and
  // back to 3 from the start still reports, by the direction of those 3.
  dragDelta = pointer - dragStart;
  dragAngle = DirectionAngle(dragDelta.x, dragDelta.y);
  const char* message = kDragRight;
  const char* word = kRightWord;
  // Each direction owns a quarter turn with its upper bound included: 45 is right, 46 and 135 are
  // up. Right keeps the rest, above 315 and up to 45.
  if (dragAngle > 45 && dragAngle <= 135) message = kDragUp, word = kUpWord;
  else if (dragAngle > 135 && dragAngle <= 225) message = kDragLeft, word = kLeftWord;
  else if (dragAngle > 225 && dragAngle <= 315) message = kDragDown, word = kDownWord;
  if (swipeReceiver) swipeReceiver->SendMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
  engine::Debug::Log(fmt::format(kDragFormat, word));
}

void TouchRaycastInput::SendUnder(const Vector3& screenPoint, const char* message, const engine::Value& argument) const {
  engine::RaycastHit hit;
  // The layer mask limits what the ray can hit; with no hit the message is dropped.
  if (!engine::Physics::Raycast(rayCamera->ScreenPointToRay(screenPoint), hit, engine::Physics::kInfinity, layerMask))
    return;
  hit.transform()->gameObject()->SendMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
}

LANTERN_REGISTER(TouchRaycastInput) {
  LANTERN_STATIC_FIELD(swipeReceiver);
  LANTERN_FIELD(rayCamera);
  LANTERN_FIELD(swipeThreshold);
  LANTERN_FIELD(detectSwipes);
  LANTERN_FIELD(detectDrags);
  LANTERN_FIELD(layerMask);
  LANTERN_FIELD(swipeStart);
  LANTERN_FIELD(swipeFinger);
  LANTERN_FIELD(dragStart);
  LANTERN_FIELD(dragArmed);
  LANTERN_FIELD(dragDelta);
  LANTERN_FIELD(dragAngle);
}

LANTERN_STATIC_RESET(TouchRaycastInput) { TouchRaycastInput::swipeReceiver = nullptr; }

}  // namespace interaction
