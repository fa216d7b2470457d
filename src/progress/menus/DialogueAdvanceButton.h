#pragma once
// The dialogue panel's continue control: asks the dialogue node being shown to finish. The scene
// binds RequestAdvance to the control; no code calls it.

#include "engine/core/MonoBehaviour.h"

namespace progress {

class DialogueAdvanceButton : public engine::MonoBehaviour {
  LANTERN_OBJECT(DialogueAdvanceButton, engine::MonoBehaviour)

  void RequestAdvance();
};

}  // namespace progress
