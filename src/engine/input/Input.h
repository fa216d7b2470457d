#pragma once
// The platform's input: keys, mouse, named axes and buttons of the default input manager, touches
// and the accelerometer, as seen in the current frame. The frame loop calls Update first thing in
// every frame; it takes in what the source was given since the last frame (InputSource.h). Keys
// and buttons read as "down" or "up" for exactly the frame in which the change took effect.
//
// Default axes and buttons (the platform's input manager):
//   Horizontal  left/right, a/d          sensitivity 3, gravity 3, dead 0.001, snap
//   Vertical    down/up, s/w             likewise
//   Fire1       left ctrl, mouse 0       sensitivity 1000, gravity 1000, dead 0.001
//   Fire2       left alt, mouse 1        likewise
//   Fire3       left shift, mouse 2      likewise
//   Jump        space                    likewise
//   Submit      return; enter, space     likewise (two entries)
//   Cancel      escape                   likewise
//   Mouse X, Mouse Y, Mouse ScrollWheel  the mouse's movement (pixels) or wheel × 0.1
//
// Unknown key, axis or button names throw ArgumentException with the platform's texts.

#include "engine/input/InputAxis.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

class InputScript;

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By key name ("space", "left shift", "mouse 0"; see KeyName).
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // Buttons 0 (left), 1 (right), 2 (middle) … 6; others read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, origin bottom-left; z is 0.
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  // The pointer, as a touch device reports a finger: the left mouse button, with the first touch
  // counted as that button (pressed when it begins, held while it lasts, released when it ends)
  // and its position as the pointer's while it lasts. Read by what reacts to the mouse and a touch
  // alike: the pointer messages and the scripts that say so. The mouse and GetMouseButton stay the
  // mouse's own, because the touch controls and the touch raycast input read touches and the mouse
  // apart, and would otherwise hear one finger twice.
  static bool GetPointerButton();
  static bool GetPointerButtonDown();
  static bool GetPointerButtonUp();
  static Vector3 pointerPosition();

  // Smoothed value of a named axis, -1..1 for keys.
  static float GetAxis(std::string_view name);
  // -1, 0 or 1 for keys; mouse axes as GetAxis.
  static float GetAxisRaw(std::string_view name);
  // Held, pressed or released this frame: the positive keys of the named entries.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  // Until the next frame every named axis reads 0 and every named button reads neither held,
  // pressed nor released; the keys' smoothed values then start again from 0. Keys read by code
  // (GetKey) are not affected.
  static void ResetInputAxes();
  // Appends an entry to the input manager; its key names must be known.
  static void AddAxis(const InputAxis& axis);

  // In the order the fingers went down; with multi-touch off only the first finger is reported.
  static std::vector<Touch> touches();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // In g (1 = gravity), device coordinates.
  static Vector3 acceleration();
  // Any key or mouse button held / pressed this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // Where changes come from; they take effect at the next Update.
  static InputSource& source();
  // Starts a frame: applies the source's changes, then moves the axes by `unscaledDeltaTime` seconds.
  static void Update(float unscaledDeltaTime);
  // The frame's first step, with the time and number of the frame that has begun: the playing
  // script's due lines reach the source, then Update by the frame's unscaled delta.
  static void BeginFrame();
  // Plays a script through the source: the frame loop feeds its due lines before each Update.
  static void PlayScript(InputScript script);
  static const InputScript* playing();

  // The platform's texts of the failures.
  static constexpr const char* kUnknownKeyFormat = "Input Key named: {} is unknown";
  static constexpr const char* kUnknownAxisFormat = "Input Axis {} is not setup.";
  static constexpr const char* kUnknownButtonFormat = "Input Button {} is not setup.";
  static constexpr const char* kTouchIndexText = "Index out of bounds.";
};

}  // namespace engine
