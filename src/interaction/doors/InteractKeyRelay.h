#pragma once
// One of the two controls of a passage's question panel: confirms or cancels the open passage
// (ScriptedSequenceA::currentSequence) when its key of the key table is released or the control
// is pressed. While no panel is open it does nothing.

#include "engine/core/Behaviour.h"

namespace interaction {

class InteractKeyRelay : public engine::Behaviour {
  LANTERN_OBJECT(InteractKeyRelay, engine::Behaviour)

  static constexpr int kConfirm = 0;
  static constexpr int kCancel = 1;

  // kConfirm (key table slot 6) or kCancel (slot 7); any other value does nothing.
  int relayMode = kConfirm;

  void Update() override;
  // The control's pointer press and touch reach it.
  void Activate();
};

}  // namespace interaction
