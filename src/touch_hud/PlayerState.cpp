/*
 * Tells whether the player carries something by comparing type addresses; no interactable, or a
 * class name that finds no type, gives false.
 */
#include "touch_hud/PlayerState.h"

#include "engine/reflection/Type.h"

namespace touch_hud {

bool IsCarrying(const framework::PlayerEventHub& hub) {
  engine::Object* interactable = hub.Interactable->Get().AsObject();
  if (interactable == nullptr) return false;
  const engine::Type* carried = engine::Type::Find(kCarriedInteractableClass);
  return carried != nullptr && &interactable->GetType() == carried;
}

}  // namespace touch_hud
