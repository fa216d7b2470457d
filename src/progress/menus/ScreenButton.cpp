/*
 * Draws the button and tests for its click in the same call, so the rest of OnGUI runs only when
 * Button reports one.
 */
#include "progress/menus/ScreenButton.h"

#include "engine/core/Debug.h"
#include "engine/gui/GUI.h"

#include <fmt/core.h>

namespace progress {

void ScreenButton::OnGUI() {
  if (!engine::GUI::Button(rect, text)) return;
  engine::Debug::Log(fmt::format(kPressedFormat, ToString()));
  if (show) show->SetActive(true);
  // Sent last, after `show` has been switched on.
  if (target) target->SendMessage(message, {}, engine::SendMessageOptions::RequireReceiver);
}

LANTERN_REGISTER(ScreenButton) {
  LANTERN_FIELD(rect);
  LANTERN_FIELD(text);
  LANTERN_FIELD(show);
  LANTERN_FIELD(target);
  LANTERN_FIELD(message);
}

}  // namespace progress
