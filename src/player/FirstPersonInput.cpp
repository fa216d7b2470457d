/*
 * Polls buttons, axes and the mouse once per frame and turns them into starts, stops and values on
 * the player's event hub, while its registered handlers answer requests for look, move, climb and
 * pause. Update handles the cursor and the pause key first, then the gameplay steps, which run
 * only when the hub is not paused and gameplay input is allowed. Look input takes another path: it
 * is computed when asked for, smoothed over recent frames and cached for the rest of the frame.
 * Cursor lock ties the parts together, since it gates attacks and, if so set, look.
 */
#include "player/FirstPersonInput.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/AuthorityFlag.h"
#include "framework/FrameworkUtility.h"
#include "framework/MathUtility.h"
#include "framework/TimeScaleControl.h"
#include "player/InputBindings.h"

#include <algorithm>

namespace player {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using framework::FrameworkUtility;

// Presets set fields by name and hub events bind to handlers by name, so renaming a member here
// must be carried over to both.
LANTERN_REGISTER(FirstPersonInput) {
  LANTERN_FIELD(LookSensitivity);
  LANTERN_FIELD(LookSmoothSteps);
  LANTERN_FIELD(LookSmoothWeight);
  LANTERN_FIELD(LookAcceleration);
  LANTERN_FIELD(LookAccelerationThreshold);
  LANTERN_FIELD(InvertLook);
  LANTERN_FIELD(CursorFreeZones);
  LANTERN_FIELD(CursorForcedFree);
  LANTERN_FIELD(LookNeedsCursorLock);
  LANTERN_FIELD(AllowGameplayInput);
  LANTERN_CALLABLE(OnGet_MoveInput);
  LANTERN_CALLABLE(OnSet_MoveInput);
  LANTERN_CALLABLE(OnGet_AllowGameplayInput);
  LANTERN_CALLABLE(OnSet_AllowGameplayInput);
  LANTERN_CALLABLE(OnGet_Pause);
  LANTERN_CALLABLE(OnSet_Pause);
  LANTERN_CALLABLE(OnGet_LookInput);
  LANTERN_CALLABLE(OnGet_LookInputRaw);
  LANTERN_CALLABLE(OnGet_ClimbInput);
  LANTERN_CALLABLE(OnGet_MousePosition);
  LANTERN_CALLABLE(OnMessage_InputGetButton);
  LANTERN_CALLABLE(OnMessage_InputGetButtonUp);
  LANTERN_CALLABLE(OnMessage_InputGetButtonDown);
}

void FirstPersonInput::Update() {
  StateComponent::Update();
  UpdateCursor();
  UpdatePause();
  // The cursor and pause steps come before this gate so that the pause key can also end a pause.
  // Behind it neither begins nor ends are sent: a button released during a pause is noticed on the
  // first ungated frame.
  if (HubPaused() || !AllowGameplayInput) return;
  UpdateInteract();
  UpdateMove();
  UpdateRun();
  UpdateJump();
  UpdateCrouch();
  UpdateAttack();
  UpdateReload();
  UpdateWeaponSelect();
  UpdateZoom();
}

// Searches below the root until a hub is found, then reuses it. While the result is null, each
// step that needs the hub does nothing.
framework::FirstPersonEventHub* FirstPersonInput::PlayerHub() {
  if (!player_hub_) player_hub_ = Root()->GetComponentInChildren<framework::FirstPersonEventHub>();
  return player_hub_.get();
}

bool FirstPersonInput::HubPaused() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  return hub != nullptr && hub->Pause->Get();
}

// Begins only on the frame of the press and asks for the end on every other frame, so holding the
// button does not prolong the interaction.
void FirstPersonInput::UpdateInteract() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButtonDown(InputBindings::kInteract))
    hub->Interact->TryBegin(true);
  else
    hub->Interact->TryEnd(true);
}

// Sends the axes unlimited; OnSet_MoveInput caps the length.
void FirstPersonInput::UpdateMove() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  hub->MoveInput->Set(Vector2(InputBindings::GetAxisRaw(InputBindings::kHorizontal),
                              InputBindings::GetAxisRaw(InputBindings::kVertical)));
}

// Asks again on every frame the button is held, so a run refused at first can still start later in
// the same press.
void FirstPersonInput::UpdateRun() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButton(InputBindings::kRun))
    hub->Run->TryBegin(true);
  else
    hub->Run->TryEnd(true);
}

void FirstPersonInput::UpdateJump() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  // Released, the jump ends at once whatever its least running time: the hold force must stop.
  if (InputBindings::GetButton(InputBindings::kJump))
    hub->Jump->TryBegin(true);
  else
    hub->Jump->SetRunning(false);
}

void FirstPersonInput::UpdateCrouch() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButton(InputBindings::kCrouch))
    hub->Crouch->TryBegin(true);
  else
    hub->Crouch->TryEnd(true);
}

void FirstPersonInput::UpdateZoom() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButton(InputBindings::kZoom))
    hub->Zoom->TryBegin(true);
  else
    hub->Zoom->TryEnd(true);
  if (InputBindings::GetButtonDown(InputBindings::kExtraAction)) hub->ExtraAction->Send();
}

void FirstPersonInput::UpdateAttack() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  // A click that frees or locks the cursor must not fire.
  if (!FrameworkUtility::CursorLockState()) return;
  if (InputBindings::GetButton(InputBindings::kAttack))
    hub->Attack->TryBegin(true);
  else
    hub->Attack->TryEnd(true);
}

// Only starts the reload; letting go of the button does not end it.
void FirstPersonInput::UpdateReload() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButtonDown(InputBindings::kReload)) hub->Reload->TryBegin(true);
}

void FirstPersonInput::UpdateWeaponSelect() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButtonDown(InputBindings::kPrevWeapon)) hub->SetPrevWeapon->Try();
  if (InputBindings::GetButtonDown(InputBindings::kNextWeapon)) hub->SetNextWeapon->Try();
  for (int slot = 1; slot <= 9; ++slot) {
    // Relies on the digit key codes being consecutive: Alpha0 + 3 is Alpha3, which asks for slot
    // 3.
    if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + slot)))
      hub->SetWeapon->TryBeginWithArgument(slot);
  }
  if (Input::GetKeyDown(KeyCode::Alpha0)) hub->SetWeapon->TryBeginWithArgument(kZeroKeyWeaponSlot);
  if (InputBindings::GetButtonDown(InputBindings::kClearWeapon)) hub->SetWeapon->TryBeginWithArgument(kNoWeaponSlot);
}

void FirstPersonInput::UpdatePause() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  if (hub == nullptr) return;
  if (InputBindings::GetButtonDown(InputBindings::kPause)) hub->Pause->Set(!hub->Pause->Get());
}

// Flips y so that it counts down from the top, as the cursor zones expect: at height 1080, a mouse
// y of 1000 becomes 80.
void FirstPersonInput::ReadMousePosition() {
  engine::Vector3 mouse = Input::mousePosition();
  mouse_position_ = Vector2(mouse.x, static_cast<float>(engine::Screen::height()) - mouse.y);
}

// Acts while any of the three mouse buttons is held: inside a free zone the cursor is released,
// anywhere else it is locked. With no zones, every click locks it.
void FirstPersonInput::ApplyCursorZones() {
  if (!Input::GetMouseButton(0) && !Input::GetMouseButton(1) && !Input::GetMouseButton(2)) return;
  const bool inFreeZone = std::any_of(CursorFreeZones.begin(), CursorFreeZones.end(),
                                      [this](const engine::Rect& zone) { return zone.Contains(mouse_position_); });
  if (inFreeZone) {
    if (FrameworkUtility::CursorLockState()) FrameworkUtility::SetCursorLockState(false);
  } else if (!FrameworkUtility::CursorLockState()) {
    FrameworkUtility::SetCursorLockState(true);
  }
}

void FirstPersonInput::UpdateCursor() {
  ReadMousePosition();
  // Returns before the zones and the toggle keys, so neither can lock the cursor again while it is
  // forced free.
  if (CursorForcedFree) {
    if (FrameworkUtility::CursorLockState()) FrameworkUtility::SetCursorLockState(false);
    return;
  }
  ApplyCursorZones();
  if (InputBindings::GetButtonUp(InputBindings::kAccept1) || InputBindings::GetButtonUp(InputBindings::kAccept2) ||
      InputBindings::GetButtonUp(InputBindings::kMenu))
    FrameworkUtility::SetCursorLockState(!FrameworkUtility::CursorLockState());
}

Vector2 FirstPersonInput::GetMouseLook() {
  if (LookNeedsCursorLock && !FrameworkUtility::CursorLockState()) return Vector2(0, 0);
  // Later callers in the same frame share the first result; sampling again would push a second
  // entry and skew the average.
  if (last_look_frame_ == engine::Time::frameCount()) return look_;
  last_look_frame_ = engine::Time::frameCount();

  const float timeScale = engine::Time::timeScale();
  look_this_frame_ = Vector2(InputBindings::GetAxisRaw(InputBindings::kMouseX) * timeScale,
                             InputBindings::GetAxisRaw(InputBindings::kMouseY) * timeScale);

  // The clamped values are written back to the settings.
  LookSmoothSteps = std::clamp(LookSmoothSteps, kMinSmoothSteps, kMaxSmoothSteps);
  LookSmoothWeight = engine::Mathf::Clamp01(LookSmoothWeight);
  while (look_buffer_.size() > static_cast<size_t>(LookSmoothSteps)) look_buffer_.erase(look_buffer_.begin());
  // Trimming before the push leaves at most LookSmoothSteps + 1 entries; the loop skips index 0,
  // so with 10 steps the newest 10 of 11 count.
  look_buffer_.push_back(look_this_frame_);

  // Newest first, each older sample weighted less; the falloff is per 1/60 s, so a slower frame
  // rate lets fewer frames count. The oldest entry is kept only as the trimming margin.
  Vector2 sum(0, 0);
  float total = 0;
  float weight = 1;
  const float frameFactor = engine::Time::deltaTime() * 60.0f;
  for (size_t i = look_buffer_.size() - 1; i >= 1; --i) {
    sum += look_buffer_[i] * weight;
    total += weight;
    // With a smooth weight of 0.5, 60 frames per second give weights 1, 0.5, 0.25; at 30 the
    // factor is 2 and they are 1, 0.25, 0.0625.
    weight = weight * LookSmoothWeight / frameFactor;
  }
  // On the very first sample the loop adds nothing and total is 0; the floor of 1 makes that a
  // zero look instead of 0/0.
  Vector2 look = framework::MathUtility::NaNSafeVector2(sum / std::max(1.0f, total), Vector2(0, 0));

  float acceleration = 0;
  if (LookAcceleration) {
    const float speed = look.magnitude() / frameFactor;
    // Past the threshold the whole speed is added to the sensitivity, not just the excess:
    // sensitivity 5 and speed 3 multiply the look by 8. A zero look over a zero deltaTime gives
    // NaN, which fails this test and leaves acceleration at 0.
    if (speed > LookAccelerationThreshold) acceleration = speed;
  }
  look.x *= acceleration + LookSensitivity.x;
  look.y *= acceleration + LookSensitivity.y;
  // Positive camera pitch looks down, so y is negated unless the player wants it inverted.
  if (!InvertLook) look.y = -look.y;
  look_ = look;
  return look_;
}

// Read afresh on each call, without smoothing, time scale, sensitivity or the y flip.
Vector2 FirstPersonInput::GetMouseLookRaw() {
  if (LookNeedsCursorLock && !FrameworkUtility::CursorLockState()) return Vector2(0, 0);
  raw_look_ = Vector2(InputBindings::GetAxisRaw(InputBindings::kMouseX),
                      InputBindings::GetAxisRaw(InputBindings::kMouseY));
  return raw_look_;
}

// Caps the length at 1 so diagonals are no faster: (1, 1) becomes about (0.71, 0.71), while a
// partial (0.3, 0) is kept.
void FirstPersonInput::OnSet_MoveInput(Vector2 value) {
  if (value.magnitude() > 1) value.Normalize();
  move_input_ = value;
}

bool FirstPersonInput::OnGet_Pause() { return framework::TimeScaleControl::Paused(); }

// In a networked session every request is passed on as false, so one player cannot stop time.
void FirstPersonInput::OnSet_Pause(bool value) {
  framework::TimeScaleControl::SetPaused(value && !framework::AuthorityFlag::Networked);
}

// Reads the axis directly rather than the stored move input, so it also answers while Update's
// gate is closed.
float FirstPersonInput::OnGet_ClimbInput() { return InputBindings::GetAxisRaw(InputBindings::kVertical); }

// These three pass the name straight to the bindings and are not held back by pause or
// AllowGameplayInput.
bool FirstPersonInput::OnMessage_InputGetButton(std::string name) { return InputBindings::GetButton(name); }
bool FirstPersonInput::OnMessage_InputGetButtonUp(std::string name) { return InputBindings::GetButtonUp(name); }
bool FirstPersonInput::OnMessage_InputGetButtonDown(std::string name) { return InputBindings::GetButtonDown(name); }

}  // namespace player
