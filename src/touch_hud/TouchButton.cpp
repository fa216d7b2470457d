#include "touch_hud/TouchButton.h"

#include "touch_hud/TouchInputBindings.h"
#include "touch_hud/TouchUiRoot.h"

#include <vector>

namespace touch_hud {

using Query = TouchInputBindings::ButtonQuery;

LANTERN_REGISTER(TouchButton) {
  LANTERN_FIELD(releaseOnSlideOff);
  LANTERN_FIELD(takeOverSlidingFinger);
  LANTERN_FIELD(buttonName);
  LANTERN_FIELD(buttonMode);
  LANTERN_CALLABLE(OnTouchMoved);
  LANTERN_CALLABLE(DisarmAfterFrames);
}

void TouchButton::Start() {
  unbound_ = buttonName == kUnboundName;
  started = true;
  OnEnable();
}

void TouchButton::OnEnable() {
  if (!started) return;
  UiControl::OnEnable();
  RegisterBindings();
}

void TouchButton::OnDisable() {
  UiControl::OnDisable();
  UnregisterBindings();
}

void TouchButton::RegisterBindings() { SetBindings(true); }
void TouchButton::UnregisterBindings() { SetBindings(false); }

void TouchButton::SetBindings(bool add) {
  Query query = Query::Held;
  TouchInputCallback provider;
  switch (buttonMode) {
    case Held:
      query = Query::Held;
      provider = TouchInputCallback::Bind<&TouchButton::IsHeld>(this, "IsHeld");
      break;
    case Down:
    case DoubleTapDown:
      query = Query::Down;
      provider = TouchInputCallback::Bind<&TouchButton::IsDown>(this, "IsDown");
      break;
    case Up:
    case DoubleTapUp:
      query = Query::Up;
      provider = TouchInputCallback::Bind<&TouchButton::IsUp>(this, "IsUp");
      break;
    default: return;
  }
  // Entries exist for the bindings' button names only: a button of another name answers nothing.
  TouchInputBindings::ProviderTable& table = TouchInputBindings::ButtonProviders(query);
  auto entry = table.find(buttonName);
  if (entry == table.end()) return;
  if (add)
    entry->second += provider;
  else
    entry->second -= provider;
}

void TouchButton::Update() { UpdateHeld(); }

void TouchButton::UpdateHeld() {
  // A named Held button answers the held query instead.
  if (buttonMode == Held && fingerId != kNoFinger && unbound_ && !holdCallbacks.IsEmpty()) holdCallbacks();
}

bool TouchButton::IsHeld(std::string_view name, bool held) {
  if (name != buttonName || unbound_ || fingerId == kNoFinger || (!armed_ && !held) || buttonMode != Held)
    return false;
  armed_ = false;
  return true;
}

bool TouchButton::IsDown(std::string_view name, bool) {
  if (name != buttonName || unbound_ || fingerId == kNoFinger || !armed_) return false;
  if (buttonMode != Down && !(buttonMode == DoubleTapDown && tapCount == 2)) return false;
  if (!enabled()) return false;
  // Every true answer starts a countdown; the first to finish disarms the button.
  StartCoroutine(DisarmAfterFrames(kDownFrames));
  return true;
}

engine::Coroutine TouchButton::DisarmAfterFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::WaitForEndOfFrame();
  armed_ = false;
}

bool TouchButton::IsUp(std::string_view name, bool) {
  if (name != buttonName || unbound_ || fingerId == kNoFinger || !releasedOver_ || !IsUpMode() || !enabled())
    return false;
  // The release is answered once, and only then is the finger free again.
  SetFingerId(kNoFinger);
  releasedOver_ = false;
  return true;
}

void TouchButton::OnTouchBegan(const UiTouch& touch) {
  if (fingerId != kNoFinger || !HitTest(touch)) return;
  PressWith(touch);
  armed_ = true;
}

void TouchButton::OnTouchMoved(const UiTouch& touch) {
  // Any moving finger counts here, not only the button's own.
  if (releaseOnSlideOff && IsUpMode() && fingerId != kNoFinger && !HitTest(touch)) SetFingerId(kNoFinger);

  // A finger the button already holds is not taken again: ending its own touch would answer "up"
  // while the finger is still down.
  if (!takeOverSlidingFinger || !root || tookOverFinger_ || fingerId == touch.fingerId) return;
  auto holders = root->fingerControls.find(touch.fingerId);
  if (holders == root->fingerControls.end() || !HitTest(touch)) return;
  const std::vector<engine::Ref<UiControl>> previous = holders->second;
  for (const engine::Ref<UiControl>& control : previous)
    if (control) control->OnTouchEndedOrCanceled(touch);
  SetFingerId(touch.fingerId);
  tookOverFinger_ = true;
}

void TouchButton::OnTouchEndedOrCanceled(const UiTouch& touch) {
  if (fingerId != touch.fingerId) return;
  const bool over = HitTest(touch);
  if (!IsUpMode() || !over) SetFingerId(kNoFinger);
  if (over) {
    releasedOver_ = true;
    if (!releaseCallbacks.IsEmpty()) releaseCallbacks();
    if (tapCount == 2 && !doubleTapReleaseCallbacks.IsEmpty()) doubleTapReleaseCallbacks();
    // A single tap of a double-tap-up button gives no up answer.
    if (buttonMode == DoubleTapUp && tapCount != 2) {
      SetFingerId(kNoFinger);
      releasedOver_ = false;
    }
  }
  tookOverFinger_ = false;
  armed_ = true;
}

}  // namespace touch_hud
