/*
 * Sets a static flag on the dialogue node class, so the button needs no reference to a node.
 */
#include "progress/menus/DialogueAdvanceButton.h"

#include "interaction/dialogue/DialogueNode.h"

namespace progress {

void DialogueAdvanceButton::RequestAdvance() { interaction::DialogueNode::advanceRequested = true; }

LANTERN_REGISTER(DialogueAdvanceButton) { LANTERN_CALLABLE(RequestAdvance); }

}  // namespace progress
