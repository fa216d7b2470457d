#pragma once
// The first-person input for play with on-screen controls. While the touch controls say they are
// active it reads the buttons as "in use" (touched), runs straight ahead while running, toggles the
// zoom with one button and leaves the cursor alone; looking never needs the cursor lock.

#include "engine/core/Ref.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"

namespace player {

class FirstPersonInputVariant : public FirstPersonInput {
  LANTERN_OBJECT(FirstPersonInputVariant, player::FirstPersonInput)

  // The global bool query that the touch-control root answers true while it is enabled.
  static constexpr const char* kTouchControlsActiveEvent = "TouchControlsActive";
  // Zoom toggles: the least time between two toggles, and the least zoom.
  static constexpr float kZoomToggleSeconds = 0.25f;

  FirstPersonInputVariant();

  void Start() override;

  void UpdateInteract() override;
  void UpdateRun() override;
  void UpdateJump() override;
  void UpdateZoom() override;
  void UpdateAttack() override;
  void UpdateReload() override;
  void UpdatePause() override;
  void UpdateCursor() override;

  // The first first-person camera among the root's children; searched again while missing.
  FirstPersonCamera* Camera();
  // Whether the touch controls are active (false when nothing answers).
  static bool TouchActive();

  // Hub handlers: no zoom while reloading or outside the first-person view, and a reload ends it.
  bool CanStart_Zoom();
  void OnStart_Reload();

 private:
  engine::Ref<FirstPersonCamera> camera_;
  bool pause_in_use_ = false;  // the pause button in use last frame
};

}  // namespace player
