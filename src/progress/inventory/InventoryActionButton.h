#pragma once
// A button of the inspect panel: mode 0 puts the item in use back (and drops the selection),
// mode 1 uses the selected entry; other modes do nothing.

#include "engine/core/Behaviour.h"

namespace progress {

class InventoryActionButton : public engine::Behaviour {
  LANTERN_OBJECT(InventoryActionButton, engine::Behaviour)

  static constexpr int kPutBack = 0;
  static constexpr int kUse = 1;

  int mode = 0;

  // The button's press entry, called by name from the scene's input events.
  void Activate();
};

}  // namespace progress
