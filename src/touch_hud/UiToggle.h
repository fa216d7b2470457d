#pragma once
// An on-screen check box: released, it flips its flag, shows or hides its check mark and reports
// the change to its change callbacks.

#include "engine/core/GameObject.h"
#include "touch_hud/UiControl.h"

namespace touch_hud {

class UiToggle : public UiControl {
  LANTERN_OBJECT(UiToggle, UiControl)

  engine::Ref<engine::GameObject> checkMark;
  bool isOn = true;

  // The release listener of the control.
  void OnControlRelease() { Toggle(); }
  virtual void Toggle();
};

}  // namespace touch_hud
