#include "progress/menus/DialogueAdvanceButton.h"

#include "interaction/DialogueNode.h"

namespace progress {

void DialogueAdvanceButton::RequestAdvance() { interaction::DialogueNode::advanceRequested = true; }

LANTERN_REGISTER(DialogueAdvanceButton) { t.Method<&DialogueAdvanceButton::RequestAdvance>("RequestAdvance"); }

}  // namespace progress
