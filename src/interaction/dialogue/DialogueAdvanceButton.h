#pragma once
// The dialogue panel's continue control: asks the dialogue node being shown to finish. The scene
// binds RequestAdvance to the control; no code calls it. The dialogue's DialogueAdvanceTrigger.

#include "engine/core/Behaviour.h"

namespace interaction {

class DialogueAdvanceButton : public engine::Behaviour {
  LANTERN_OBJECT(DialogueAdvanceButton, engine::Behaviour)

  void RequestAdvance();
};

}  // namespace interaction
