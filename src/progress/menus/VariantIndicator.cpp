/*
 * Sets two objects to opposite states from the variant choice stored when the scene starts.
 */
#include "progress/menus/VariantIndicator.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progress/levels/LevelFlowKeys.h"

namespace progress {

void VariantIndicator::Start() {
  using engine::PlayerPrefs;
  if (PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey) == 1) {
    firstObject->SetActive(false);
    secondObject->SetActive(true);
  }
  // Not an else branch: a value other than 1 or 2 fails both tests and leaves the scene states.
  if (PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey) == 2) {
    firstObject->SetActive(true);
    secondObject->SetActive(false);
  }
}

LANTERN_REGISTER(VariantIndicator) {
  LANTERN_FIELD(firstObject);
  LANTERN_FIELD(secondObject);
}

}  // namespace progress
