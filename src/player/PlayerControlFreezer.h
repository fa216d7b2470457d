#pragma once
// Takes control away from the first-person player and gives it back, for dialogues, puzzles and
// scripted scenes: freezing stops the body, switches the freeze state on in the motor and the
// camera (their presets hold the frozen settings), ends the attack, disables the player's input,
// look control and (optionally) flashlight and, a frame later, frees the cursor; unfreezing undoes
// it and restores the cursor lock. Other objects call Freeze and Unfreeze by message name.
//
// It keeps no frozen flag: a second freeze repeats the steps, and the input it then finds disabled
// stays disabled after the next release.

#include "engine/core/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/PlayerEventHub.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "player/PlayerMotor.h"
#include "progress/flashlight/FlashlightController.h"
#include "progress/levels/LookControl.h"

namespace player {

class PlayerControlFreezer : public engine::Behaviour {
  LANTERN_OBJECT(PlayerControlFreezer, engine::Behaviour)

  // The state of the motor and the camera whose presets hold the frozen settings.
  static constexpr const char* kFreezeState = "Freeze";
  static constexpr const char* kFreezeMessage = "Freeze";
  static constexpr const char* kUnfreezeMessage = "Unfreeze";
  static constexpr const char* kFreeCursorRoutineName = "FreeCursorRoutine";

  // Whether freezing also takes the flashlight (some scenes leave it in the player's hand).
  bool ToggleThirdBehaviour = true;
  // Off: Freeze and Unfreeze do nothing.
  bool FreezeEnabled = true;
  // Set in the scene or found under the player at start.
  engine::Ref<PlayerMotor> motor;
  engine::Ref<FirstPersonCamera> camera;
  engine::Ref<framework::PlayerEventHub> hub;
  // Always enabled again on release.
  engine::Ref<progress::LookControl> lookControl;
  // The third behaviour: switched only while ToggleThirdBehaviour is set.
  engine::Ref<progress::FlashlightController> flashlight;
  // Enabled again on release only if it was enabled at the freeze.
  engine::Ref<FirstPersonInput> input;

  void Start() override;

  void Freeze();
  void Unfreeze();

  bool InputWasEnabled() const { return input_was_enabled_; }
  bool SavedCursorLock() const { return saved_cursor_lock_; }

  // Waits one frame, so that the click or key that froze the player cannot lock the cursor again.
  engine::Coroutine FreeCursorRoutine();

 private:
  bool input_was_enabled_ = false;
  bool saved_cursor_lock_ = false;
};

}  // namespace player
