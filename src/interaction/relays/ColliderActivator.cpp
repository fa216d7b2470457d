/*
 * Throws five switches in one call and keeps no record of what they were before, so whatever ends
 * the close-up must set each of them back. Enter answers to its own name and to the use message.
 */
#include "interaction/relays/ColliderActivator.h"

#include "engine/physics/Collider.h"
#include "interaction/Required.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"

namespace interaction {

using progress::KeyBindingsController;

void ColliderActivator::Enter() {
  KeyBindingsController::cursorLocked = false;
  playerObject->SetActive(false);
  viewObject->SetActive(true);
  Required(colliderObject->GetComponent<engine::Collider>()).SetEnabled(false);
  KeyBindingsController::gameplayActive = false;
}

LANTERN_REGISTER(ColliderActivator) {
  LANTERN_FIELD(playerObject);
  LANTERN_FIELD(viewObject);
  LANTERN_FIELD(colliderObject);
  LANTERN_CALLABLE(Enter);
  LANTERN_CALLABLE_ALIAS(Enter, InteractionVocabulary::kUse);
}

}  // namespace interaction
