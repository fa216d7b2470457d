#include "progress/menus/ScreenButton.h"

#include "engine/core/Debug.h"
#include "engine/gui/GUI.h"

#include <fmt/format.h>

namespace progress {

void ScreenButton::OnGUI() {
  if (!engine::GUI::Button(rect, text)) return;
  engine::Debug::Log(fmt::format(kPressedFormat, ToString()));
  if (show) show->SetActive(true);
  if (target) target->SendMessage(message, {}, engine::SendMessageOptions::RequireReceiver);
}

LANTERN_REGISTER(ScreenButton) {
  t.Field("rect", &ScreenButton::rect);
  t.Field("text", &ScreenButton::text);
  t.Field("show", &ScreenButton::show);
  t.Field("target", &ScreenButton::target);
  t.Field("message", &ScreenButton::message);
}

}  // namespace progress
