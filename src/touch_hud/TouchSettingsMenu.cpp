/*
 * Applies the touch menu's choices directly to the objects they configure. The handlers receive
 * the control that changed, cast it to the kind they expect and read its state. The levelling
 * toggle works by writing the look pad's speed, so Awake first saves the speed to restore. Two
 * small components beside it play control sounds and set a camera's sort mode.
 */
#include "touch_hud/TouchSettingsMenu.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Camera.h"
#include "framework/TimeScaleControl.h"
#include "touch_hud/TouchUiRoot.h"
#include "touch_hud/UiDropDownList.h"
#include "touch_hud/UiToggle.h"

#include <fmt/format.h>

namespace touch_hud {

LANTERN_REGISTER(TouchSettingsMenu) {
  LANTERN_FIELD(stick);
  LANTERN_FIELD(panelA);
  LANTERN_FIELD(panelB);
  LANTERN_FIELD(lookPad);
  LANTERN_FIELD(messagesHud);
  LANTERN_FIELD(savedLevelSpeed);
  LANTERN_CALLABLE(ToggleMenu);
  LANTERN_CALLABLE(OnStickModeChanged);
  LANTERN_CALLABLE(OnLevellingToggled);
  LANTERN_CALLABLE(OnMessagesToggled);
}

LANTERN_REGISTER(UiControlSound) {
  LANTERN_FIELD(clip);
  LANTERN_FIELD(playOn);
  LANTERN_CALLABLE(OnControlPress);
  LANTERN_CALLABLE(OnControlRelease);
  LANTERN_CALLABLE(Play);
}

LANTERN_REGISTER(UiCameraSortMode) {}

namespace {

// A null control fails the cast too, so it throws like one of the wrong type.
template <typename T>
T* Cast(UiControl* control) {
  auto* cast = dynamic_cast<T*>(control);
  if (cast == nullptr) throw engine::InvalidCastException("Specified cast is not valid.");
  return cast;
}

}  // namespace

void TouchSettingsMenu::Awake() {
  if (lookPad) savedLevelSpeed = lookPad->levelSpeed;
}

void TouchSettingsMenu::ToggleMenu() {
  auto flip = [this](engine::GameObject* panel, const char* name, bool& warned) {
    if (panel != nullptr) {
      // Each panel flips its own state, so two that start opposite swap places.
      panel->SetActive(!panel->activeSelf());
    } else if (!warned) {
      warned = true;
      engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoPanelWarning), ToString(), name), this);
    }
  };
  flip(panelA.get(), "panelA", warnedPanelA_);
  flip(panelB.get(), "panelB", warnedPanelB_);
  // Pausing flips separately, even with no panel set, so it must start in step with the panels.
  framework::TimeScaleControl::SetPaused(!framework::TimeScaleControl::Paused());
}

void TouchSettingsMenu::OnStickModeChanged(UiControl* control) {
  const std::string& selection = Cast<UiDropDownList>(control)->Selection();
  // Text other than the two known names selects mode 2.
  const int mode = selection == kFloatingModeText ? 0 : selection == kFixedModeText ? 1 : 2;
  if (stick) stick->SetStickMode(mode);
}

void TouchSettingsMenu::OnLevellingToggled(UiControl* control) {
  const bool on = Cast<UiToggle>(control)->isOn;
  if (!lookPad) return;
  // A saved speed of 0 would leave the toggle without effect, so switching on then uses 2.75.
  lookPad->levelSpeed = !on ? 0 : savedLevelSpeed != 0 ? savedLevelSpeed : kFallbackLevelSpeed;
}

void TouchSettingsMenu::OnMessagesToggled(UiControl* control) {
  const bool on = Cast<UiToggle>(control)->isOn;
  if (messagesHud) messagesHud->showMessages = on;
}

// Looked up once, so a later move to another hierarchy is not followed.
void UiControlSound::Awake() { root = transform()->root()->GetComponent<TouchUiRoot>(); }

void UiControlSound::Play() {
  // A missing clip, root or audio source means silence, not an error.
  if (clip && root && root->uiAudioSource) root->uiAudioSource->PlayOneShot(clip.get(), 1.0f);
}

void UiCameraSortMode::Awake() {
  if (auto* camera = GetComponent<engine::Camera>()) camera->SetTransparencySortMode(engine::TransparencySortMode::Orthographic);
}

}  // namespace touch_hud
