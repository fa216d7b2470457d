/*
 * Turns buttons, keys or touches into activity starts and stops on the player's event hub,
 * choosing per step between touch and key behaviour by asking whether the touch controls are
 * active. Start prepares the camera and the zoom timing; the Update steps then act on the hub, and
 * the two handlers at the end answer it when a zoom is about to start or a reload has begun. The
 * steps that use the hub do nothing while none is found.
 */
#include "player/FirstPersonInputVariant.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/FrameworkUtility.h"
#include "framework/GlobalEventChannel.h"
#include "player/InputBindings.h"

namespace player {

using engine::Vector2;
using framework::FrameworkUtility;

LANTERN_REGISTER(FirstPersonInputVariant) {
  LANTERN_CALLABLE(CanStart_Zoom);
  LANTERN_CALLABLE(OnStart_Reload);
}

// Off from the start as well, so that the captured default state holds it and a change of state
// does not bring the lock requirement back.
FirstPersonInputVariant::FirstPersonInputVariant() { LookNeedsCursorLock = false; }

void FirstPersonInputVariant::Start() {
  FirstPersonInput::Start();
  // Hands the camera its own current angles, pitch from x and yaw from y, so that it begins from
  // the direction it already faces.
  if (FirstPersonCamera* camera = Camera()) {
    const engine::Vector3 euler = camera->transform()->eulerAngles();
    camera->SetRotation(Vector2(euler.x, euler.y), false, true);
  }
  if (framework::FirstPersonEventHub* hub = PlayerHub()) {
    hub->Zoom->SetCooldown(kZoomToggleSeconds);
    hub->Zoom->SetMinRunTime(kZoomToggleSeconds);
  }
  // Set once more after the base Start, in case the field was changed since construction.
  LookNeedsCursorLock = false;
}

FirstPersonCamera* FirstPersonInputVariant::Camera() {
  if (!camera_) camera_ = Root()->GetComponentInChildren<FirstPersonCamera>();
  return camera_.get();
}

// Asked anew on each call, so a change between touch and keys takes effect on the next step.
bool FirstPersonInputVariant::TouchActive() {
  return framework::GlobalEventChannel<bool()>::Send(kTouchControlsActiveEvent);
}

void FirstPersonInputVariant::UpdateInteract() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr || !hub->CanInteract->Get()) return;
  // Keys interact on release, a touch for as long as it lasts; frames without either try to end
  // the interaction.
  const bool pressed = TouchActive() ? InputBindings::GetButtonInUse(InputBindings::kInteract)
                                     : InputBindings::GetButtonUp(InputBindings::kInteract);
  if (pressed)
    hub->Interact->TryBegin(true);
  else
    hub->Interact->TryEnd(true);
}

// Besides starting Run this writes the move input, replacing an earlier value. Both keys of a
// diagonal give (1, 1), which OnSet_MoveInput shortens to about (0.71, 0.71).
void FirstPersonInputVariant::UpdateRun() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (!InputBindings::GetButtonInUse(InputBindings::kRun)) {
    hub->Run->TryEnd(true);
    return;
  }
  // The run button is under the thumb that would steer: running on the screen goes straight ahead.
  hub->MoveInput->Set(TouchActive() ? Vector2(0, 1)
                                    : Vector2(InputBindings::GetAxisRaw(InputBindings::kHorizontal),
                                              InputBindings::GetAxisRaw(InputBindings::kVertical)));
  hub->Run->TryBegin(true);
}

// Jump runs for as long as the button is held, which the motor's hold force relies on.
void FirstPersonInputVariant::UpdateJump() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButtonInUse(InputBindings::kJump))
    hub->Jump->TryBegin(true);
  else
    hub->Jump->SetRunning(false);
}

void FirstPersonInputVariant::UpdateZoom() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  const bool pressed = TouchActive() ? InputBindings::GetButtonInUse(InputBindings::kZoom)
                                     : InputBindings::GetButtonDown(InputBindings::kZoom);
  // A touch reads as pressed on each of its frames, so the time check is what spaces the toggles.
  if (!pressed || engine::Time::time() < hub->Zoom->NextAllowedStart()) return;
  if (hub->Zoom->IsRunning())
    hub->Zoom->TryEnd(true);
  else
    hub->Zoom->TryBegin(true);
}

void FirstPersonInputVariant::UpdateAttack() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  // While a reload runs, Attack is neither started nor ended from here.
  if (hub == nullptr || hub->Reload->IsRunning()) return;
  if (InputBindings::GetButtonInUse(InputBindings::kAttack))
    hub->Attack->TryBegin(true);
  else
    hub->Attack->TryEnd(true);
}

void FirstPersonInputVariant::UpdateReload() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButtonInUse(InputBindings::kReload))
    hub->Reload->TryBegin(true);
}

void FirstPersonInputVariant::UpdatePause() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  // A button stays in use for every frame of a touch, so only the first of them toggles: a tap
  // spans at least two frames and would otherwise pause and resume at once.
  const bool inUse = InputBindings::GetButtonInUse(InputBindings::kPause);
  if (inUse && !pause_in_use_) hub->Pause->Set(!hub->Pause->Get());
  // Stored on release too, so the next tap counts: in use on frames 1 to 3 toggles on frame 1, and
  // frame 4 rearms it.
  pause_in_use_ = inUse;
}

void FirstPersonInputVariant::UpdateCursor() {
  // Returning before the read leaves MousePosition at its last value during touch play.
  if (TouchActive()) return;
  ReadMousePosition();
  // A forced-free cursor wins over both the zones and the accept keys.
  if (CursorForcedFree) {
    FrameworkUtility::SetCursorLockState(false);
    return;
  }
  ApplyCursorZones();
  // The menu key is left to the menus here.
  if (InputBindings::GetButtonUp(InputBindings::kAccept1) || InputBindings::GetButtonUp(InputBindings::kAccept2))
    FrameworkUtility::SetCursorLockState(!FrameworkUtility::CursorLockState());
}

bool FirstPersonInputVariant::CanStart_Zoom() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  // Without a hub there is no condition to check, so nothing forbids the zoom.
  if (hub == nullptr) return true;
  return hub->FirstPersonView->Get() && hub->AllowGameplayInput->Get() && !hub->Reload->IsRunning();
}

void FirstPersonInputVariant::OnStart_Reload() {
  // CanStart_Zoom refuses while the reload runs, so the zoom stays off until it is over.
  if (framework::FirstPersonEventHub* hub = PlayerHub()) hub->Zoom->SetRunning(false);
}

}  // namespace player
