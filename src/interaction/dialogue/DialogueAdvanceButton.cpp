/*
 * Sets a class-wide flag on DialogueNode, so the control needs no reference to the node being
 * shown.
 */
#include "interaction/dialogue/DialogueAdvanceButton.h"

#include "interaction/dialogue/DialogueNode.h"

namespace interaction {

void DialogueAdvanceButton::RequestAdvance() { DialogueNode::advanceRequested = true; }

LANTERN_REGISTER(DialogueAdvanceButton) { LANTERN_CALLABLE(RequestAdvance); }

}  // namespace interaction
