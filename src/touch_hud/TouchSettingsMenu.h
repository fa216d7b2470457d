#pragma once
// The in-game touch settings: opens and closes the menu (pausing the game) and wires three
// settings controls to what they configure: a drop-down chooses the movement stick's mode, one
// toggle switches the look pad's levelling, another the text-mesh HUD's messages. Its operations
// are bound as callbacks of touch controls through the controls' designer entries.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "touch_hud/HudTextMesh.h"
#include "touch_hud/TouchLookPad.h"
#include "touch_hud/TouchStick.h"
#include "touch_hud/UiControl.h"

namespace touch_hud {

class TouchSettingsMenu : public engine::Behaviour {
  LANTERN_OBJECT(TouchSettingsMenu, engine::Behaviour)

  static constexpr const char* kFloatingModeText = "Floating";
  static constexpr const char* kFixedModeText = "Fixed";
  // Levelling switched on again after a start-up speed of 0.
  static constexpr float kFallbackLevelSpeed = 2.75f;
  static constexpr const char* kNoPanelWarning = "{}: {} is not set; ToggleMenu leaves it alone";

  engine::Ref<TouchStick> stick;
  engine::Ref<engine::GameObject> panelA;
  engine::Ref<engine::GameObject> panelB;
  engine::Ref<TouchLookPad> lookPad;
  engine::Ref<HudTextMesh> messagesHud;
  float savedLevelSpeed = 0;

  void Awake() override;
  void ToggleMenu();
  void OnStickModeChanged(UiControl* control);
  void OnLevellingToggled(UiControl* control);
  void OnMessagesToggled(UiControl* control);

 private:
  bool warnedPanelA_ = false;
  bool warnedPanelB_ = false;
};

// Plays a sound on the touch UI's audio source when the control on its object is pressed (0) or
// released (1).
class UiControlSound : public engine::Behaviour {
  LANTERN_OBJECT(UiControlSound, engine::Behaviour)

  engine::Ref<engine::AudioClip> clip;
  int playOn = 0;

  void Awake() override;
  void OnControlPress() {
    if (playOn == 0) Play();
  }
  void OnControlRelease() {
    if (playOn == 1) Play();
  }
  void Play();

 private:
  engine::Ref<TouchUiRoot> root;
};

// Sorts its camera's transparent objects as an orthographic camera does.
class UiCameraSortMode : public engine::Behaviour {
  LANTERN_OBJECT(UiCameraSortMode, engine::Behaviour)

  void Awake() override;
};

}  // namespace touch_hud
