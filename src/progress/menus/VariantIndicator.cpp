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
  if (PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey) == 2) {
    firstObject->SetActive(true);
    secondObject->SetActive(false);
  }
}

LANTERN_REGISTER(VariantIndicator) {
  t.Field("firstObject", &VariantIndicator::firstObject);
  t.Field("secondObject", &VariantIndicator::secondObject);
}

}  // namespace progress
