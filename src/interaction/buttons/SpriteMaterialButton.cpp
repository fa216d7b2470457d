/*
 * One component plays three button roles, chosen by `mode`. Next and previous buttons share a
 * position by both working on the next button's `materialIndex`, and each shows the result from
 * its own `materials` and `materialTarget`. Leaving instead sets the shared flags of
 * KeyBindingsController and switches the activator's objects.
 */
#include "interaction/buttons/SpriteMaterialButton.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"

#include <algorithm>

namespace interaction {

using progress::KeyBindingsController;

void SpriteMaterialButton::Start() {
  // Only the next button starts over; the other modes keep the index set in the scene.
  if (mode == kNext) materialIndex = 0;
}

void SpriteMaterialButton::Press() {
  const int count = static_cast<int>(materials.size());
  switch (mode) {
    case kNext:
      // An index beyond the list stays where it is.
      if (materialIndex < count) {
        // Three materials run 0, 1, 2, 0. The index moves before it is shown, so the first press
        // after Start shows material 1. An empty list keeps the index at 0 and shows nothing.
        if (++materialIndex == count) materialIndex = 0;
      } else if (materialIndex == count) {
        materialIndex = 0;
      }
      ShowMaterial(materialIndex);
      break;
    case kPrevious:
      if (!nextButton) return;
      // Stops at 0 instead of wrapping to the end.
      nextButton->materialIndex = std::max(nextButton->materialIndex - 1, 0);
      ShowMaterial(nextButton->materialIndex);
      break;
    case kLeave:
      Leave();
      break;
  }
}

void SpriteMaterialButton::Release() {
  if (mode == kLeave && spriteRenderer) spriteRenderer->SetSprite(upSprite.get());
}

void SpriteMaterialButton::ShowMaterial(int index) const {
  // The range is tested while the index is signed; a negative one cast to size_t would become
  // huge.
  if (index < 0 || index >= static_cast<int>(materials.size()) || !materialTarget) return;
  if (auto* renderer = materialTarget->GetComponent<engine::Renderer>())
    renderer->SetMaterial(materials[static_cast<size_t>(index)].get());
}

void SpriteMaterialButton::Leave() const {
  if (spriteRenderer) spriteRenderer->SetSprite(downSprite.get());
  // The flags and the player are restored even when the collider or the view is unset.
  KeyBindingsController::cursorLocked = true;
  if (playerObject) playerObject->SetActive(true);
  KeyBindingsController::gameplayActive = true;
  if (colliderObject)
    if (auto* collider = colliderObject->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  if (viewObject) viewObject->SetActive(false);
}

LANTERN_REGISTER(SpriteMaterialButton) {
  LANTERN_FIELD(modeLabels);
  LANTERN_FIELD(mode);
  LANTERN_FIELD(materialTarget);
  LANTERN_FIELD(materials);
  LANTERN_FIELD(materialIndex);
  LANTERN_FIELD(nextButton);
  LANTERN_FIELD(spriteRenderer);
  LANTERN_FIELD(upSprite);
  LANTERN_FIELD(downSprite);
  LANTERN_FIELD(playerObject);
  LANTERN_FIELD(viewObject);
  LANTERN_FIELD(colliderObject);
  LANTERN_CALLABLE(Press);
  LANTERN_CALLABLE(Release);
  RegisterPressAndRelease<&SpriteMaterialButton::Press, &SpriteMaterialButton::Release>(t);
}

}  // namespace interaction
