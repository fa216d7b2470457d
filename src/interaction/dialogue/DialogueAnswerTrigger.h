#pragma once
// An answer button of the dialogue panel: picking it asks the answer node being shown to jump to
// that answer's node. The scene binds RequestAnswer to the button (a screen button in the headless
// engine); no code calls it.

#include "engine/core/Behaviour.h"

namespace interaction {

class DialogueAnswerTrigger : public engine::Behaviour {
  LANTERN_OBJECT(DialogueAnswerTrigger, engine::Behaviour)

  // 0 to 3 for answers 1 to 4; any other number asks for nothing.
  int answerNumber = 0;

  void RequestAnswer();
};

}  // namespace interaction
