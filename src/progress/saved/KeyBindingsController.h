#pragma once
// The game's key table and play flags. One controller per level scene copies its fourteen keys
// into the class-wide table at start (the interaction code, the flashlight and the sequence relays
// read it), and every frame handles its own three keys (inventory, inspect panel, pause) and puts
// the cursor in the state of `cursorLocked`.
//
// The flags are plain class-wide booleans that many components write; the last writer wins.

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>

namespace progress {

class KeyBindingsController : public engine::Behaviour {
  LANTERN_OBJECT(KeyBindingsController, engine::Behaviour)

  // Slots of the key table. Several slots share a default key, so one press reaches every reader
  // of those slots (L: 0 and 8; J: 4, 9 and 11).
  static constexpr int kUseSlot = 0;
  static constexpr int kActionSlot1 = 1;
  static constexpr int kInventorySlot = 2;
  static constexpr int kInspectSlot = 3;
  static constexpr int kActionSlot4 = 4;
  static constexpr int kActionSlot5 = 5;
  static constexpr int kSequenceEnterSlot = 6;
  static constexpr int kSequenceLeaveSlot = 7;
  static constexpr int kActionSlot8 = 8;
  static constexpr int kActionSlot9 = 9;
  static constexpr int kFlashlightSlot = 10;
  static constexpr int kActionSlot11 = 11;
  static constexpr int kSpareBatterySlot = 12;
  static constexpr int kPauseSlot = 13;
  static constexpr int kSlotCount = 14;

  // Readers test a slot with Input.GetKeyUp. Every slot is KeyCode::None and every flag false until
  // the first controller starts; a scene without a controller keeps the last scene's table.
  static inline std::array<engine::KeyCode, kSlotCount> keys{};
  static inline bool cursorLocked = false;
  static inline bool gameplayActive = false;
  static inline bool paused = false;

  engine::KeyCode useKey = engine::KeyCode::L;
  engine::KeyCode actionKey1 = engine::KeyCode::K;
  engine::KeyCode inventoryKey = engine::KeyCode::Y;
  engine::KeyCode inspectKey = engine::KeyCode::U;
  engine::KeyCode actionKey4 = engine::KeyCode::J;
  engine::KeyCode actionKey8 = engine::KeyCode::L;
  engine::KeyCode actionKey9 = engine::KeyCode::J;
  engine::KeyCode actionKey5 = engine::KeyCode::I;
  engine::KeyCode actionKey11 = engine::KeyCode::J;
  engine::KeyCode sequenceEnterKey = engine::KeyCode::M;
  engine::KeyCode sequenceLeaveKey = engine::KeyCode::N;
  engine::KeyCode flashlightKey = engine::KeyCode::F;
  engine::KeyCode spareBatteryKey = engine::KeyCode::T;
  engine::KeyCode pauseKey = engine::KeyCode::P;
  // Shown while paused.
  engine::Ref<engine::GameObject> pauseMenu;

  // Later changes of the key fields take effect only when a controller starts again.
  void Start() override;
  void Update() override;

  // The pause menu's resume button: back to play with the cursor locked and the menu hidden.
  void Resume();

 private:
  // Inventory and inspect keys flip their panel and both play flags, and drop any selection.
  static void TogglePanel(bool& panel);
  void ShowPauseMenu(bool shown) const;
};

}  // namespace progress
