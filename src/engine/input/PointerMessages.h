#pragma once
// The engine's pointer messages: once a frame, before Update, the main camera's ray through the
// pointer (the mouse, or the first touch: Input::pointerPosition) finds the collider under it, and
// the objects the pointer crosses and presses hear of it. Each message goes to every behaviour of
// the collider's object, as SendMessage does, without requiring a receiver. Nothing is sent while
// there is no main camera.

namespace engine {

class PointerMessages {
 public:
  static constexpr const char* kEnter = "OnMouseEnter";
  static constexpr const char* kOver = "OnMouseOver";  // every frame the pointer is over the object
  static constexpr const char* kExit = "OnMouseExit";
  static constexpr const char* kDown = "OnMouseDown";  // left button or first touch pressed over the object
  static constexpr const char* kDrag = "OnMouseDrag";  // each later frame the button stays held
  static constexpr const char* kUp = "OnMouseUp";      // to the pressed object, wherever released
  static constexpr const char* kUpAsButton = "OnMouseUpAsButton";  // released over the pressed object

  // The frame's tick, after the fixed steps and the starts that follow them.
  static void Tick();
};

}  // namespace engine
