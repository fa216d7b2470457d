#include "progress/inventory/InventorySlotView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progress/inventory/InventoryIcons.h"
#include "progress/inventory/InventoryManager.h"

namespace progress {

// A negative index counts as holding an entry, as a plain comparison with the count does: the
// list then refuses the index (Update) or the selection becomes that index (Select).
bool InventorySlotView::HoldsEntry() const {
  return slotIndex < static_cast<int>(InventoryManager::itemKeys.size());
}

void InventorySlotView::Update() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  if (image == nullptr) return;
  if (HoldsEntry())
    image->SetSprite(InventoryIcons::SpriteOf(InventoryManager::EntryAt(InventoryManager::iconNames, slotIndex)));
  else
    image->SetSprite(emptySprite.get());
}

void InventorySlotView::Select() {
  if (HoldsEntry()) InventoryManager::selectedSlot = slotIndex;
}

LANTERN_REGISTER(InventorySlotView) {
  LANTERN_FIELD(slotIndex);
  LANTERN_FIELD(emptySprite);
  LANTERN_CALLABLE(Select);
  t.Method<&InventorySlotView::OnSlotPressed>(kPressEntry);
  t.Method<&InventorySlotView::OnSlotClicked>(kClickEntry);
}

}  // namespace progress
