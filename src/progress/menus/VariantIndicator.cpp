#include "progress/VariantIndicator.h"

#include "engine/PlayerPrefs.h"
#include "progress/LevelFlowKeys.h"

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
