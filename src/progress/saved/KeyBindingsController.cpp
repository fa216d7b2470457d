#include "progress/saved/KeyBindingsController.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/core/Statics.h"
#include "progress/inventory/InventoryManager.h"

namespace progress {

using engine::Input;

void KeyBindingsController::Start() {
  keys[kUseSlot] = useKey;
  keys[kActionSlot1] = actionKey1;
  keys[kInventorySlot] = inventoryKey;
  keys[kInspectSlot] = inspectKey;
  keys[kActionSlot4] = actionKey4;
  keys[kActionSlot5] = actionKey5;
  keys[kSequenceEnterSlot] = sequenceEnterKey;
  keys[kSequenceLeaveSlot] = sequenceLeaveKey;
  keys[kActionSlot8] = actionKey8;
  keys[kActionSlot9] = actionKey9;
  keys[kFlashlightSlot] = flashlightKey;
  keys[kActionSlot11] = actionKey11;
  keys[kSpareBatterySlot] = spareBatteryKey;
  keys[kPauseSlot] = pauseKey;
}

void KeyBindingsController::TogglePanel(bool& panel) {
  panel = !panel;
  cursorLocked = !cursorLocked;
  gameplayActive = !gameplayActive;
  InventoryManager::usedItemKey.clear();
  InventoryManager::usedIndex = -1;
  InventoryManager::selectedSlot = -1;
}

void KeyBindingsController::Update() {
  if (Input::GetKeyUp(inventoryKey)) TogglePanel(InventoryManager::open);
  if (Input::GetKeyUp(inspectKey)) TogglePanel(InventoryManager::inspect);
  if (Input::GetKeyUp(pauseKey)) {
    // Pausing only from active play, resuming only from the pause itself: while play is off for
    // another reason (a panel, a dialogue) the key does nothing.
    if (gameplayActive && !paused) {
      paused = true;
      cursorLocked = false;
      gameplayActive = false;
      ShowPauseMenu(true);
    } else if (!gameplayActive && paused) {
      paused = false;
      cursorLocked = true;
      gameplayActive = true;
      ShowPauseMenu(false);
    }
  }
  engine::Cursor::SetLockState(cursorLocked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
  engine::Cursor::SetVisible(!cursorLocked);
}

void KeyBindingsController::Resume() {
  cursorLocked = true;
  gameplayActive = true;
  paused = false;
  ShowPauseMenu(false);
}

void KeyBindingsController::ShowPauseMenu(bool shown) const {
  if (pauseMenu) pauseMenu->SetActive(shown);
}

LANTERN_REGISTER(KeyBindingsController) {
  t.Field("useKey", &KeyBindingsController::useKey);
  t.Field("actionKey1", &KeyBindingsController::actionKey1);
  t.Field("inventoryKey", &KeyBindingsController::inventoryKey);
  t.Field("inspectKey", &KeyBindingsController::inspectKey);
  t.Field("actionKey4", &KeyBindingsController::actionKey4);
  t.Field("actionKey8", &KeyBindingsController::actionKey8);
  t.Field("actionKey9", &KeyBindingsController::actionKey9);
  t.Field("actionKey5", &KeyBindingsController::actionKey5);
  t.Field("actionKey11", &KeyBindingsController::actionKey11);
  t.Field("sequenceEnterKey", &KeyBindingsController::sequenceEnterKey);
  t.Field("sequenceLeaveKey", &KeyBindingsController::sequenceLeaveKey);
  t.Field("flashlightKey", &KeyBindingsController::flashlightKey);
  t.Field("spareBatteryKey", &KeyBindingsController::spareBatteryKey);
  t.Field("pauseKey", &KeyBindingsController::pauseKey);
  t.Field("pauseMenu", &KeyBindingsController::pauseMenu);
  t.Method<&KeyBindingsController::Resume>("Resume");
}

LANTERN_STATIC_RESET(KeyBindingsController) {
  KeyBindingsController::keys.fill(engine::KeyCode::None);
  KeyBindingsController::cursorLocked = false;
  KeyBindingsController::gameplayActive = false;
  KeyBindingsController::paused = false;
}

}  // namespace progress
