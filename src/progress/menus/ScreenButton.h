#pragma once
// A menu button drawn by the immediate-mode GUI: when clicked it shows an object (how the scenes
// run the entries that act when their object starts) and sends its message to its target (how the
// menus reach the handlers they invoke by name). It stands in for the menus' canvas buttons, which
// take no pointer input in the headless engine.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

#include <string>

namespace progress {

class ScreenButton : public engine::Behaviour {
  LANTERN_OBJECT(ScreenButton, engine::Behaviour)

  static constexpr const char* kPressedFormat = "{}: pressed";

  // GUI pixels, origin at the top left.
  engine::Rect rect{0, 0, 160, 40};
  std::string text;
  // Shown on click, when set.
  engine::Ref<engine::GameObject> show;
  // Receives `message` on click, when set; a receiver is required.
  engine::Ref<engine::GameObject> target;
  std::string message;

  void OnGUI() override;
};

}  // namespace progress
