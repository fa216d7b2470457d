#pragma once
// One line or answer set of a dialogue. For now it holds only the class-wide request that the
// dialogue panel's continue control raises: the node being shown consumes it and moves on.

#include "engine/core/Behaviour.h"

namespace interaction {

class DialogueNode : public engine::Behaviour {
  LANTERN_OBJECT(DialogueNode, engine::Behaviour)

  // The continue control was used; cleared by the node that shows when it advances.
  static inline bool advanceRequested = false;
};

}  // namespace interaction
