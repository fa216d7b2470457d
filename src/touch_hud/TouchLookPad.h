#pragma once
// The on-screen area with which the player looks around: the movement of the finger on it becomes
// the look axes of the touch input bindings, which the player's input reads like mouse movement.
// When the pad has been left alone for a while and the player walks, it levels the view, easing
// the pitch of the player's look rotation back to zero on the player's hub.
//
// `sensitivity` is the pair the menus' sensitivity option writes, which the menus call
// the look pad's look sensitivity (horizontal, vertical).

#include "engine/math/Vector2.h"
#include "framework/TimerHandle.h"
#include "touch_hud/UiControl.h"

#include <string_view>

namespace touch_hud {

class TouchLookPad : public UiControl {
  LANTERN_OBJECT(TouchLookPad, UiControl)

  // The global bool query the touch crosshair answers while it is locked on a target.
  static constexpr const char* kCrosshairLockedEvent = "CrosshairLocked";
  // Finger movement in pixels is scaled by this before the sensitivity.
  static constexpr float kPixelScale = 0.25f;
  // Standing still, the view levels at this fraction of the rate.
  static constexpr float kIdleLevelFactor = 0.5f;

  // Per second, times the frame time; 0 switches levelling off.
  float levelSpeed = 2.75f;
  // Seconds after the last release before levelling may start.
  float levelDelay = 3.5f;
  // Also level while the player stands still.
  bool levelWhenIdle = true;
  // Factors of the x and y look output.
  engine::Vector2 sensitivity{0.3f, 0.2f};

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTouchBegan(const UiTouch& touch) override;
  void OnTouchEndedOrCanceled(const UiTouch& touch) override;

  virtual void UpdateLevelling();
  virtual void OnTouchMoved(const UiTouch& touch);
  virtual void OnTouchStationary(const UiTouch& touch);
  // The look-axis provider: x for the horizontal mouse axis, y for the vertical, 0 for others.
  virtual float AxisValue(std::string_view axis);
  // The timer's callback: levelling may start.
  void ArmLevelling();

  engine::Vector2 lookDelta() const { return lookDelta_; }
  bool levelArmed() const { return levelArmed_; }
  const framework::TimerHandle& levelTimer() const { return levelTimer_; }

 private:
  AxisValueCallback Provider();
  // Whether the player's state forbids levelling now (climbing, carrying, zoomed, crosshair lock).
  bool LevellingHeldOff() const;

  engine::Vector2 lookDelta_;
  bool levelArmed_ = false;
  framework::TimerHandle levelTimer_;
};

}  // namespace touch_hud
