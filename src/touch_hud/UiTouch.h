#pragma once
// One touch of the current frame as the touch layer hands it to the touch handlers of on-screen
// controls, and the six touch events with the handler names by which a component takes part in
// them. Handlers read the record during the call and keep nothing of it.
//
// A component receives an event by registering a method of that name taking `const UiTouch&` and
// returning nothing (LANTERN_CALLABLE(OnTouchBegan)); the touch input bindings find it there.

#include "engine/math/Vector2.h"

#include <array>
#include <cstddef>

namespace touch_hud {

struct UiTouch {
  // The engine's finger id; the editor's mouse emulation is finger 0.
  int fingerId = 0;
  // Pixels, origin bottom-left, as the engine reports touches.
  engine::Vector2 position;
  // Pixels since the previous frame; in the mouse emulation the mouse axes × 4.
  engine::Vector2 deltaPosition;
};

enum class TouchEvent : std::size_t {
  Began,
  Moved,
  Stationary,
  Ended,
  Canceled,
  // Raised right after Ended and after Canceled.
  EndedOrCanceled,
};

struct TouchEventName {
  TouchEvent event;
  const char* name;
  const char* handler;
};

inline constexpr std::array<TouchEventName, 6> kTouchEvents = {{
    {TouchEvent::Began, "TouchBegan", "OnTouchBegan"},
    {TouchEvent::Moved, "TouchMoved", "OnTouchMoved"},
    {TouchEvent::Stationary, "TouchStationary", "OnTouchStationary"},
    {TouchEvent::Ended, "TouchEnded", "OnTouchEnded"},
    {TouchEvent::Canceled, "TouchCanceled", "OnTouchCanceled"},
    {TouchEvent::EndedOrCanceled, "TouchEndedOrCanceled", "OnTouchEndedOrCanceled"},
}};

constexpr const TouchEventName& NameOf(TouchEvent event) { return kTouchEvents[static_cast<std::size_t>(event)]; }

// Joins a component type and an operation in a control's designer entries ("TouchButton.Press"),
// and a component's instance id and a handler name in the bindings' handler cache keys.
inline constexpr const char* kEntrySeparator = ".";

}  // namespace touch_hud
