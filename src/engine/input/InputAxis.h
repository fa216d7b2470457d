#pragma once
// One entry of the input manager: a named axis or button read through Input.GetAxis and
// Input.GetButton. Several entries may share a name; the query then takes the strongest of them.

#include <string>

namespace engine {

enum class AxisType {
  KeyOrMouseButton,  // driven by up to four keys, smoothed by sensitivity and gravity
  MouseMovement,     // the mouse's movement this frame, scaled by sensitivity
};

struct InputAxis {
  std::string name;
  // Key names as Input.GetKey(text) takes them ("left shift", "mouse 0"); empty for none.
  std::string negativeButton;
  std::string positiveButton;
  std::string altNegativeButton;
  std::string altPositiveButton;
  float gravity = 0;      // units per second back toward 0 when no key is held
  float dead = 0;         // values closer to 0 than this read as 0
  float sensitivity = 1;  // units per second toward the target (keys); factor (mouse)
  bool snap = false;      // an opposite key first resets the value to 0
  bool invert = false;
  AxisType type = AxisType::KeyOrMouseButton;
  int axis = 0;  // mouse movement: 0 horizontal, 1 vertical, 2 scroll wheel
};

}  // namespace engine
