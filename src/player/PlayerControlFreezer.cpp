/*
 * Start completes the references, then Freeze and Unfreeze work as a pair, skipping parts that are
 * absent. Freeze remembers whether the input was enabled, and its coroutine remembers the cursor
 * lock a frame later. Unfreeze relies on both saved values, so the saving has to come before the
 * matching change.
 */
#include "player/PlayerControlFreezer.h"

#include "framework/FrameworkUtility.h"
#include "engine/input/UseMessages.h"

namespace player {

using framework::FrameworkUtility;

LANTERN_REGISTER(PlayerControlFreezer) {
  LANTERN_FIELD(ToggleThirdBehaviour);
  LANTERN_FIELD(FreezeEnabled);
  LANTERN_FIELD(motor);
  LANTERN_FIELD(camera);
  LANTERN_FIELD(hub);
  LANTERN_FIELD(lookControl);
  LANTERN_FIELD(flashlight);
  LANTERN_FIELD(input);
  t.Method<&PlayerControlFreezer::Freeze>(kFreezeMessage);
  t.Method<&PlayerControlFreezer::Unfreeze>(kUnfreezeMessage);
  // A freezer on a seat aimed at (tag A): its use rests the player, its action gets them up.
  t.Method<&PlayerControlFreezer::Freeze>(engine::UseMessages::kUse);
  t.Method<&PlayerControlFreezer::Unfreeze>(engine::UseMessages::kActionA);
}

namespace {

template <typename T>
void FillFromChildren(engine::Ref<T>& field, engine::GameObject* owner) {
  // A reference assigned beforehand is kept; one that finds no component stays empty.
  if (!field) field = owner->GetComponentInChildren<T>();
}

void SetEnabledIfPresent(engine::SwitchableComponent* behaviour, bool enabled) {
  if (behaviour != nullptr) behaviour->SetEnabled(enabled);
}

}  // namespace

void PlayerControlFreezer::Start() {
  FillFromChildren(motor, gameObject());
  FillFromChildren(camera, gameObject());
  FillFromChildren(hub, gameObject());
  FillFromChildren(lookControl, gameObject());
  FillFromChildren(flashlight, gameObject());
  FillFromChildren(input, gameObject());
}

void PlayerControlFreezer::Freeze() {
  if (!FreezeEnabled) return;
  if (hub) hub->Attack->End(0);
  if (motor) {
    motor->SetNamedState(kFreezeState, true, false, false);
    motor->Stop();
  }
  // Read before the next line disables the input; the other way round it would always save false.
  input_was_enabled_ = input && input->enabled();
  SetEnabledIfPresent(input.get(), false);
  if (camera) camera->SetNamedState(kFreezeState, true, false, false);
  SetEnabledIfPresent(lookControl.get(), false);
  // Unfreeze tests the same flag, so it should not change between freeze and release.
  if (ToggleThirdBehaviour) SetEnabledIfPresent(flashlight.get(), false);
  StartCoroutine(FreeCursorRoutine(), kFreeCursorRoutineName);
}

void PlayerControlFreezer::Unfreeze() {
  // The flag must still be set at release: cleared while frozen, it returns here before anything
  // is restored.
  if (!FreezeEnabled) return;
  if (motor) motor->SetNamedState(kFreezeState, false, false, false);
  if (input && input_was_enabled_) input->SetEnabled(true);
  if (camera) camera->SetNamedState(kFreezeState, false, false, false);
  SetEnabledIfPresent(lookControl.get(), true);
  if (ToggleThirdBehaviour) SetEnabledIfPresent(flashlight.get(), true);
  // A freeze released within its own frame restores what an earlier freeze saved; its routine
  // still frees the cursor a frame later.
  FrameworkUtility::SetCursorLockState(saved_cursor_lock_);
}

engine::Coroutine PlayerControlFreezer::FreeCursorRoutine() {
  co_await engine::NextFrame();
  // Saved before the next line overwrites it. Taken after the wait, it is the lock state of the
  // frame after the freeze.
  saved_cursor_lock_ = FrameworkUtility::CursorLockState();
  FrameworkUtility::SetCursorLockState(false);
}

}  // namespace player
