#pragma once
// The menu's quit: asks the application to quit.

#include "engine/core/Behaviour.h"

namespace progress {

class QuitButton : public engine::Behaviour {
  LANTERN_OBJECT(QuitButton, engine::Behaviour)

  static constexpr const char* kQuitFormat = "{}: quit";

  void Quit();
};

}  // namespace progress
