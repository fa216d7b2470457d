/*
 * Stores the finger's latest movement as a look delta, which the input bindings pull through the
 * registered axis provider. A press stops levelling and a release starts a timer; once that has
 * armed levelling, Update eases the pitch towards zero through the player hub, unless the player's
 * state holds it off. Update also clears the delta while no finger holds the pad.
 */
#include "touch_hud/TouchLookPad.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/reflection/Type.h"
#include "framework/GlobalEventChannel.h"
#include "framework/TimerScheduler.h"
#include "player/InputBindings.h"
#include "touch_hud/PlayerState.h"
#include "touch_hud/TouchInputBindings.h"
#include "touch_hud/TouchUiRoot.h"

namespace touch_hud {

using engine::Vector2;
using player::InputBindings;

LANTERN_REGISTER(TouchLookPad) {
  LANTERN_FIELD(levelSpeed);
  LANTERN_FIELD(levelDelay);
  LANTERN_FIELD(levelWhenIdle);
  LANTERN_FIELD(sensitivity);
  LANTERN_CALLABLE(OnTouchMoved);
  LANTERN_CALLABLE(OnTouchStationary);
  LANTERN_CALLABLE(AxisValue);
  LANTERN_CALLABLE(ArmLevelling);
}

// OnEnable and OnDisable each bind a new callback, so removal relies on two bindings of the same
// object and method comparing equal.
AxisValueCallback TouchLookPad::Provider() { return AxisValueCallback::Bind<&TouchLookPad::AxisValue>(this, "AxisValue"); }

void TouchLookPad::Start() {
  started = true;
  OnEnable();
}

void TouchLookPad::OnEnable() {
  // An enable before Start is skipped; Start calls again, so the provider is not added twice.
  if (!started) return;
  UiControl::OnEnable();
  TouchInputBindings::lookAxisProvider() += Provider();
}

void TouchLookPad::OnDisable() {
  UiControl::OnDisable();
  TouchInputBindings::lookAxisProvider() -= Provider();
}

float TouchLookPad::AxisValue(std::string_view axis) {
  if (axis == InputBindings::kMouseX) return lookDelta_.x;
  if (axis == InputBindings::kMouseY) return lookDelta_.y;
  return 0.0f;
}

void TouchLookPad::OnTouchBegan(const UiTouch& touch) {
  if (fingerId != kNoFinger || !HitTest(touch)) return;
  PressWith(touch);
  // Both are needed: one stops levelling already armed, the other an arming still on its way.
  levelArmed_ = false;
  levelTimer_.Cancel();
}

void TouchLookPad::OnTouchMoved(const UiTouch& touch) {
  if (fingerId == kNoFinger || touch.fingerId != fingerId) return;
  // Replaces the last delta rather than adding to it: 8 pixels across at sensitivity 0.3 give 8 *
  // 0.25 * 0.3 = 0.6.
  lookDelta_ = Vector2(touch.deltaPosition.x * kPixelScale * sensitivity.x,
                       touch.deltaPosition.y * kPixelScale * sensitivity.y);
}

void TouchLookPad::OnTouchStationary(const UiTouch& touch) {
  if (fingerId == kNoFinger || touch.fingerId != fingerId) return;
  // Update leaves the delta alone while the pad is held, so a resting finger must clear it here or
  // the view would keep turning.
  lookDelta_ = Vector2(0, 0);
}

// With levelSpeed 0 no timer starts, so levelling switched on afterwards waits for the next
// release.
void TouchLookPad::OnTouchEndedOrCanceled(const UiTouch& touch) {
  if (fingerId == kNoFinger || touch.fingerId != fingerId) return;
  UiControl::OnTouchEndedOrCanceled(touch);
  // Scheduling on the handle replaces an arming still pending.
  if (levelSpeed != 0)
    framework::TimerScheduler::Schedule(levelDelay, framework::TimerCallback::Bind<&TouchLookPad::ArmLevelling>(this, "ArmLevelling"),
                                        &levelTimer_);
}

void TouchLookPad::ArmLevelling() { levelArmed_ = true; }

void TouchLookPad::Update() { UpdateLevelling(); }

bool TouchLookPad::LevellingHeldOff() const {
  framework::PlayerEventHub* hub = root ? root->playerHub.get() : nullptr;
  // UpdateLevelling relies on this answer: it uses root and the hub unchecked once levelling is
  // not held off.
  if (hub == nullptr) return true;
  if (hub->Climb->IsRunning()) return true;
  if (IsCarrying(*hub)) return true;
  if (hub->Zoom->IsRunning()) return true;
  using Query = framework::GlobalEventChannel<bool()>;
  if (engine::Application::isEditor() && !Query::Send(TouchUiRoot::kTouchUiActiveEvent)) return true;
  return Query::Send(kCrosshairLockedEvent);
}

void TouchLookPad::UpdateLevelling() {
  if (fingerId != kNoFinger) return;
  lookDelta_ = Vector2(0, 0);
  if (levelSpeed == 0 || !levelArmed_ || LevellingHeldOff()) return;
  const bool moving = InputBindings::GetAxisRaw(InputBindings::kHorizontal) != 0 ||
                      InputBindings::GetAxisRaw(InputBindings::kVertical) != 0;
  if (!moving && !levelWhenIdle) return;
  framework::PlayerEventHub* hub = root->playerHub.get();
  const Vector2 rotation = hub->Rotation->Get();
  const float rate = moving ? levelSpeed : levelSpeed * kIdleLevelFactor;
  // The target keeps the present y, so the pitch alone changes. Walking at speed 2.75 with a 0.02
  // second frame, the step is 0.055 and a pitch of 20 becomes 18.9.
  hub->Rotation->Set(Vector2::Lerp(rotation, Vector2(0, rotation.y), engine::Time::deltaTime() * rate));
}

}  // namespace touch_hud
