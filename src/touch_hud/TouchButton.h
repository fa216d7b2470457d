#pragma once
// An on-screen button that stands for one button name of the input bindings: by its mode it
// answers the player's down, up or held query for that name from its finger (Down and Held while
// it is pressed, Up once after a release over it, and the double-tap forms for the second tap of a
// double tap). A button named with the placeholder text answers nothing and only runs its
// callbacks. Options let an up-button drop a finger that slides off it, and let a button take
// over a finger that slides onto it from another control.

#include "engine/core/Coroutine.h"
#include "touch_hud/UiControl.h"

#include <string>
#include <string_view>

namespace touch_hud {

class TouchButton : public UiControl {
  LANTERN_OBJECT(TouchButton, UiControl)

  enum Mode : int { Down = 0, Up = 1, Held = 2, DoubleTapDown = 3, DoubleTapUp = 4 };

  // The name of a plain UI button, bound to no query.
  static constexpr const char* kUnboundName = "None";
  // Frame ends for which a down answer stays true after the first.
  static constexpr int kDownFrames = 5;

  // An up-button lets go of its finger when a moving touch no longer hits it.
  bool releaseOnSlideOff = false;
  // A moving touch that enters the button is taken from the controls holding it.
  bool takeOverSlidingFinger = false;
  std::string buttonName;
  int buttonMode = Down;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTouchBegan(const UiTouch& touch) override;
  void OnTouchEndedOrCanceled(const UiTouch& touch) override;
  virtual void OnTouchMoved(const UiTouch& touch);

  virtual void RegisterBindings();
  virtual void UnregisterBindings();
  virtual void UpdateHeld();
  // The providers: (button name, held query) → answer.
  virtual bool IsHeld(std::string_view name, bool held);
  virtual bool IsDown(std::string_view name, bool held);
  virtual engine::Coroutine DisarmAfterFrames(int frames);
  virtual bool IsUp(std::string_view name, bool held);

  bool armed() const { return armed_; }
  bool releasedOver() const { return releasedOver_; }

 private:
  bool IsUpMode() const { return buttonMode == Up || buttonMode == DoubleTapUp; }
  // Adds (or removes) the provider of the button's mode to its name's entry, when there is one.
  void SetBindings(bool add);

  bool armed_ = true;
  bool releasedOver_ = false;
  bool unbound_ = false;
  bool tookOverFinger_ = false;
};

}  // namespace touch_hud
