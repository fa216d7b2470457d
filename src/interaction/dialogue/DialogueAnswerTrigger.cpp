/*
 * Turns a button press into a flag in DialogueNode's class-wide array, one slot per answer.
 */
#include "interaction/dialogue/DialogueAnswerTrigger.h"

#include "interaction/dialogue/DialogueNode.h"

namespace interaction {

void DialogueAnswerTrigger::RequestAnswer() {
  // Tested before the cast, which would turn -1 into a huge index.
  if (answerNumber >= 0 && answerNumber < DialogueNode::kAnswerCount)
    DialogueNode::answerRequested[static_cast<std::size_t>(answerNumber)] = true;
}

LANTERN_REGISTER(DialogueAnswerTrigger) {
  LANTERN_FIELD(answerNumber);
  LANTERN_CALLABLE(RequestAnswer);
}

}  // namespace interaction
