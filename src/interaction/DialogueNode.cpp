/*
 * Clears the shared advance request on a static reset, so no stale one carries over.
 */
#include "interaction/DialogueNode.h"

#include "engine/core/Statics.h"

namespace interaction {

LANTERN_REGISTER(DialogueNode) { LANTERN_STATIC_FIELD(advanceRequested); }

LANTERN_STATIC_RESET(DialogueNode) { DialogueNode::advanceRequested = false; }

}  // namespace interaction
