#pragma once
// One of the info panel's three buttons; it acts on the first page component of the open info
// object, so that component's `hasNextPage` decides whether "next" can move on.

#include "engine/core/Behaviour.h"

namespace interaction {

class PanelSwitchButton : public engine::Behaviour {
  LANTERN_OBJECT(PanelSwitchButton, engine::Behaviour)

  static constexpr int kPreviousMode = 0;
  static constexpr int kNextMode = 1;
  static constexpr int kCloseMode = 2;

  int mode = kPreviousMode;

  // The button's click entry; does nothing while no page is open.
  void Click();
};

}  // namespace interaction
