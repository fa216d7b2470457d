/*
 * Start publishes this component's keys in the shared table, and Update turns key releases into
 * changes of the shared flags before handing the cursor flag to the engine. The panel keys flip
 * the flags, while pausing and resuming set them outright. Resume offers a button the same way
 * back to play as the pause key.
 */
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

// Works by flipping, so the result depends on the state before the press: from locked play both
// flags go false, and the next press makes both true again. The selection is dropped on closing as
// well as on opening, with -1 standing for no slot or index.
void KeyBindingsController::TogglePanel(bool& panel) {
  panel = !panel;
  cursorLocked = !cursorLocked;
  gameplayActive = !gameplayActive;
  InventoryManager::usedItemKey.clear();
  InventoryManager::usedIndex = -1;
  InventoryManager::selectedSlot = -1;
}

// The three keys come from this component's own fields, not from the table. The panels are handled
// before the pause: if the inventory and pause keys are released in one frame during play, the
// inventory has already turned play off and no pause follows.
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
  // Written from the flag on each update, so code that wants another cursor state must change
  // cursorLocked rather than the engine's cursor.
  engine::Cursor::SetLockState(cursorLocked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
  engine::Cursor::SetVisible(!cursorLocked);
}

// Tests nothing first: called outside a pause, it still forces the flags to active play.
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
  LANTERN_FIELD(useKey);
  LANTERN_FIELD(actionKey1);
  LANTERN_FIELD(inventoryKey);
  LANTERN_FIELD(inspectKey);
  LANTERN_FIELD(actionKey4);
  LANTERN_FIELD(actionKey8);
  LANTERN_FIELD(actionKey9);
  LANTERN_FIELD(actionKey5);
  LANTERN_FIELD(actionKey11);
  LANTERN_FIELD(sequenceEnterKey);
  LANTERN_FIELD(sequenceLeaveKey);
  LANTERN_FIELD(flashlightKey);
  LANTERN_FIELD(spareBatteryKey);
  LANTERN_FIELD(pauseKey);
  LANTERN_FIELD(pauseMenu);
  LANTERN_CALLABLE(Resume);
}

LANTERN_STATIC_RESET(KeyBindingsController) {
  KeyBindingsController::keys.fill(engine::KeyCode::None);
  KeyBindingsController::cursorLocked = false;
  KeyBindingsController::gameplayActive = false;
  KeyBindingsController::paused = false;
}

}  // namespace progress
