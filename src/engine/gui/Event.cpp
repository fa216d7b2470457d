/*
 * Both answers come from the one shared GUIState at the moment of the call.
 */
#include "engine/gui/Event.h"

#include "engine/gui/GUIState.h"

namespace engine {

Event* Event::current() {
  GUIState& s = GUIState::Get();
  return s.in_pass ? &s.event : nullptr;
}

Vector2 Event::mousePosition() const { return GUIState::Get().LocalMouse(); }

}  // namespace engine
