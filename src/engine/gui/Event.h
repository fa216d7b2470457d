#pragma once
// The input event the immediate-mode GUI pass is handling. There is one pass per frame, so the
// current event is the frame's: a mouse press or release of this frame, a wheel movement, or
// otherwise a repaint. Only inside a GUI pass is there a current event.

#include "engine/math/Vector2.h"

namespace engine {

enum class EventType { MouseDown = 0, MouseUp = 1, MouseMove = 2, MouseDrag = 3, KeyDown = 4, KeyUp = 5,
                       ScrollWheel = 6, Repaint = 7, Layout = 8, Used = 12 };

class Event {
 public:
  // Null outside a GUI pass.
  static Event* current();

  EventType type() const { return type_; }
  // The mouse button of a press or release (0 left, 1 right, 2 middle).
  int button() const { return button_; }
  // In the space of the current group: origin at its top-left, y down, after undoing GUI.matrix.
  Vector2 mousePosition() const;
  // The wheel's movement of a scroll event.
  Vector2 delta() const { return delta_; }
  // Marks the event as handled; later controls see it as used.
  void Use() { type_ = EventType::Used; }

 private:
  friend struct GUIState;
  friend class GUI;
  EventType type_ = EventType::Repaint;
  int button_ = 0;
  Vector2 delta_;
};

}  // namespace engine
