#pragma once
// One slot of the inspect panel: a canvas image on the same object showing the icon of the
// inventory entry at `slotIndex` (or `emptySprite` past the last entry); pressing it selects the
// entry.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace progress {

class InventorySlotView : public engine::Behaviour {
  LANTERN_OBJECT(InventorySlotView, engine::Behaviour)

  // The scene's input events call these by name; both select.
  static constexpr const char* kPressEntry = "OnSlotPressed";
  static constexpr const char* kClickEntry = "OnSlotClicked";

  int slotIndex = 0;
  engine::Ref<engine::Sprite> emptySprite;

  void Update() override;
  // Nothing past the last entry.
  void Select();
  void OnSlotPressed() { Select(); }
  void OnSlotClicked() { Select(); }

 private:
  bool HoldsEntry() const;
};

}  // namespace progress
