/*
 * Turns input calls into InputEvent records and holds them until a consumer collects them. A small
 * builder sets the kind and the fields that kind uses, leaving the rest at their defaults, and
 * Push appends the record to pending_. Nothing is merged or checked against earlier events, so
 * TakePending hands over the calls in the order they were made.
 */
#include "engine/input/InputSource.h"

#include <utility>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

InputEvent KeyEvent(Kind kind, KeyCode key) {
  InputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}

InputEvent VectorEvent(Kind kind, Vector3 v) {
  InputEvent e;
  e.kind = kind;
  e.vector = v;
  return e;
}

InputEvent TouchEvent(Kind kind, int finger, Vector2 position) {
  InputEvent e;
  e.kind = kind;
  e.finger = finger;
  e.vector = Vector3(position);
  return e;
}

InputEvent AxisEvent(Kind kind, std::string_view axis, float value) {
  InputEvent e;
  e.kind = kind;
  // The event owns a copy of the name, since it may wait in the queue after the caller's text is
  // gone.
  e.axis = std::string(axis);
  e.value = value;
  return e;
}

KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

}  // namespace

void InputSource::PressKey(KeyCode key) { Push(KeyEvent(Kind::KeyDown, key)); }
void InputSource::ReleaseKey(KeyCode key) { Push(KeyEvent(Kind::KeyUp, key)); }

void InputSource::PressMouseButton(int button) {
  // A button outside 0 to 6 is dropped silently; the cast in MouseKey would otherwise run past the
  // mouse keys.
  if (button >= 0 && button <= 6) PressKey(MouseKey(button));
}
void InputSource::ReleaseMouseButton(int button) {
  if (button >= 0 && button <= 6) ReleaseKey(MouseKey(button));
}

void InputSource::SetMousePosition(Vector2 position) { Push(VectorEvent(Kind::MousePosition, Vector3(position))); }
void InputSource::MoveMouse(Vector2 delta) { Push(VectorEvent(Kind::MouseMove, Vector3(delta))); }
void InputSource::ScrollMouse(Vector2 delta) { Push(VectorEvent(Kind::Scroll, Vector3(delta))); }

void InputSource::BeginTouch(int fingerId, Vector2 position, int tapCount) {
  InputEvent e = TouchEvent(Kind::TouchBegan, fingerId, position);
  e.tapCount = tapCount;
  Push(std::move(e));
}
void InputSource::MoveTouch(int fingerId, Vector2 position) { Push(TouchEvent(Kind::TouchMoved, fingerId, position)); }
void InputSource::EndTouch(int fingerId, Vector2 position) { Push(TouchEvent(Kind::TouchEnded, fingerId, position)); }
void InputSource::CancelTouch(int fingerId) { Push(TouchEvent(Kind::TouchCanceled, fingerId, {})); }

void InputSource::SetAcceleration(Vector3 acceleration) { Push(VectorEvent(Kind::Acceleration, acceleration)); }

void InputSource::SetAxisOverride(std::string_view axis, float value) {
  Push(AxisEvent(Kind::AxisOverride, axis, value));
}
// The 0 is only filler: the kind tells a cleared axis from one held at 0.
void InputSource::ClearAxisOverride(std::string_view axis) { Push(AxisEvent(Kind::AxisOverrideCleared, axis, 0)); }

std::vector<InputEvent> InputSource::TakePending() {
  std::vector<InputEvent> out;
  // The swap empties the queue without copying events, so a second call right away returns
  // nothing.
  out.swap(pending_);
  return out;
}

}  // namespace engine
