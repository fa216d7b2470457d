/*
 * Logs the button's own description first, so the log shows which object asked the application to
 * quit.
 */
#include "progress/menus/QuitButton.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <fmt/core.h>

namespace progress {

void QuitButton::Quit() {
  engine::Debug::Log(fmt::format(kQuitFormat, ToString()));
  engine::Application::Quit();
}

LANTERN_REGISTER(QuitButton) { LANTERN_CALLABLE(Quit); }

}  // namespace progress
