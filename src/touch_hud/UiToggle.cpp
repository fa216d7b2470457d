/*
 * Flips the flag, matches the check mark to it, then runs the callbacks, which thus read the new
 * state.
 */
#include "touch_hud/UiToggle.h"

namespace touch_hud {

LANTERN_REGISTER(UiToggle) {
  LANTERN_FIELD(checkMark);
  LANTERN_FIELD(isOn);
  LANTERN_CALLABLE(OnControlRelease);
  LANTERN_CALLABLE(Toggle);
}

void UiToggle::Toggle() {
  isOn = !isOn;
  if (checkMark) checkMark->SetActive(isOn);
  if (!changeCallbacks.IsEmpty()) changeCallbacks(this);
}

}  // namespace touch_hud
