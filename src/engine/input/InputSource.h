#pragma once
// What feeds Input: tests, the input script and (one day) a real device queue their changes here.
// Nothing is seen by Input until the next Input::Update, at the start of the next frame, and then
// in the order given. A key, mouse button or finger changes at most once per frame: a press and a
// release given before one frame show as down in that frame and up in the next.

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    MousePosition,
    MouseMove,
    Scroll,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    Acceleration,
    AxisOverride,
    AxisOverrideCleared,
  };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  int finger = 0;
  Vector3 vector;  // position, movement, scroll or acceleration
  std::string axis;
  float value = 0;
  int tapCount = 1;  // of a touch that begins
};

class InputSource {
 public:
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Mouse buttons 0..6 are the keys Mouse0..Mouse6.
  void PressMouseButton(int button);
  void ReleaseMouseButton(int button);

  // Places the pointer without moving it: no movement reaches the mouse axes (a warp).
  void SetMousePosition(Vector2 position);
  // Moves the pointer by `delta` pixels; the movement drives "Mouse X" and "Mouse Y".
  void MoveMouse(Vector2 delta);
  // Wheel movement; y is the usual wheel, x a horizontal one.
  void ScrollMouse(Vector2 delta);

  // `tapCount` is the touch's Touch.tapCount for as long as the finger stays down.
  void BeginTouch(int fingerId, Vector2 position, int tapCount = 1);
  void MoveTouch(int fingerId, Vector2 position);
  void EndTouch(int fingerId, Vector2 position);
  void CancelTouch(int fingerId);

  void SetAcceleration(Vector3 acceleration);

  // Gives the named axis this value for GetAxis and GetAxisRaw until cleared, whatever its keys do.
  void SetAxisOverride(std::string_view axis, float value);
  void ClearAxisOverride(std::string_view axis);

  // The consumer's side: everything queued since the last call, in order.
  std::vector<InputEvent> TakePending();
  void Clear() { pending_.clear(); }

 private:
  void Push(InputEvent e) { pending_.push_back(std::move(e)); }
  std::vector<InputEvent> pending_;
};

}  // namespace engine
