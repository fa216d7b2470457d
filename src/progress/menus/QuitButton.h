#pragma once
// The menu's quit: asks the application to quit.

#include "engine/core/MonoBehaviour.h"

namespace progress {

class QuitButton : public engine::MonoBehaviour {
  LANTERN_OBJECT(QuitButton, engine::MonoBehaviour)

  static constexpr const char* kQuitFormat = "{}: quit";

  void Quit();
};

}  // namespace progress
