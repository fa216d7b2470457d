#pragma once
// Turns keys and mouse into the first-person player's hub events: each frame it frees or locks the
// cursor, toggles pause and, while play runs and game input is allowed, starts and stops the
// player's activities and writes the move input. It answers the hub's look value with a smoothed,
// optionally accelerated and sensitivity-scaled mouse delta. Keys are read through InputBindings by
// button and axis name, except the number keys of weapon selection.

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/StateComponent.h"

#include <string>
#include <vector>

namespace player {

class FirstPersonInput : public framework::StateComponent {
  LANTERN_OBJECT(FirstPersonInput, framework::StateComponent)

  static constexpr int kMinSmoothSteps = 1;
  static constexpr int kMaxSmoothSteps = 20;
  // Slot 10 is the 0 key, past the 9; slot 0 is "no weapon".
  static constexpr int kZeroKeyWeaponSlot = 10;
  static constexpr int kNoWeaponSlot = 0;

  // Settings.
  engine::Vector2 LookSensitivity{5, 5};
  int LookSmoothSteps = 10;       // clamped to 1..20 when used
  float LookSmoothWeight = 0.5f;  // clamped to 0..1 when used
  bool LookAcceleration = false;
  float LookAccelerationThreshold = 0.4f;
  // Off: moving the mouse up looks up (the vertical look is negated).
  bool InvertLook = false;
  // GUI-space rectangles (origin top-left) in which a click frees the cursor instead of locking it.
  std::vector<engine::Rect> CursorFreeZones;
  bool CursorForcedFree = false;
  // On: no look while the cursor is free.
  bool LookNeedsCursorLock = true;
  bool AllowGameplayInput = true;

  void Update() override;

  // Steps, in the order subclasses may replace them.
  virtual void UpdateInteract();
  virtual void UpdateMove();
  virtual void UpdateRun();
  virtual void UpdateJump();
  virtual void UpdateCrouch();
  virtual void UpdateZoom();
  virtual void UpdateAttack();
  virtual void UpdateReload();
  virtual void UpdateWeaponSelect();
  virtual void UpdatePause();
  virtual void UpdateCursor();
  // x: yaw delta, y: pitch delta; computed at most once per frame however often it is asked.
  virtual engine::Vector2 GetMouseLook();
  virtual engine::Vector2 GetMouseLookRaw();

  // The first first-person hub among the root's children; searched again while missing.
  framework::FirstPersonEventHub* PlayerHub();
  // The mouse in GUI coordinates (origin top-left), as of the last cursor step.
  engine::Vector2 MousePosition() const { return mouse_position_; }
  engine::Vector2 MoveInput() const { return move_input_; }
  bool allowGameplayInput() const { return AllowGameplayInput; }
  void SetAllowGameplayInput(bool value) { AllowGameplayInput = value; }
  const std::vector<engine::Vector2>& LookBuffer() const { return look_buffer_; }

  // Hub handlers.
  engine::Vector2 OnGet_MoveInput() { return move_input_; }
  // Longer than 1 is normalised, so diagonal key input is no faster than straight.
  void OnSet_MoveInput(engine::Vector2 value);
  bool OnGet_AllowGameplayInput() { return AllowGameplayInput; }
  void OnSet_AllowGameplayInput(bool value) { AllowGameplayInput = value; }
  bool OnGet_Pause();
  void OnSet_Pause(bool value);
  engine::Vector2 OnGet_LookInput() { return GetMouseLook(); }
  engine::Vector2 OnGet_LookInputRaw() { return GetMouseLookRaw(); }
  float OnGet_ClimbInput();
  engine::Vector2 OnGet_MousePosition() { return mouse_position_; }
  bool OnMessage_InputGetButton(std::string name);
  bool OnMessage_InputGetButtonUp(std::string name);
  bool OnMessage_InputGetButtonDown(std::string name);

 protected:
  // Mouse position in GUI coordinates from the engine's bottom-left pixels.
  void ReadMousePosition();
  // The zone rule of a held mouse button: inside a free zone frees the cursor, elsewhere locks it.
  void ApplyCursorZones();
  // The hub's Pause; false without a hub.
  bool HubPaused();

  engine::Vector2 mouse_position_;
  engine::Vector2 move_input_;

 private:
  engine::Vector2 look_this_frame_;
  engine::Vector2 raw_look_;
  std::vector<engine::Vector2> look_buffer_;  // oldest first
  int last_look_frame_ = -1;
  engine::Vector2 look_;
  engine::Ref<framework::FirstPersonEventHub> player_hub_;
};

}  // namespace player
