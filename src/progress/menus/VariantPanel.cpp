/*
 * Opening and closing both switch the collider first, then click, then set the two variants. A
 * missing collider therefore throws before the sound plays or a variant changes.
 */
#include "progress/menus/VariantPanel.h"

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"

#include <fmt/core.h>

namespace progress {

void VariantPanel::SwitchCollider(bool enabled) const {
  auto* collider = panelCollider->GetComponent<engine::Collider>();
  if (collider == nullptr)
    throw engine::NullReferenceException(fmt::format("{} has no Collider to switch", panelCollider->ToString()));
  collider->SetEnabled(enabled);
}

void VariantPanel::OpenPanel() {
  SwitchCollider(true);
  ClickSound::Play(clickSource, openClip, kClickVolume);
  // Read at each opening, so a choice changed since the last one is followed; 0 and 2 both make
  // this false and show `variantTwo`.
  bool first = engine::PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey) == 1;
  variantOne->SetActive(first);
  variantTwo->SetActive(!first);
}

void VariantPanel::ClosePanel() {
  SwitchCollider(false);
  ClickSound::Play(clickSource, closeClip, kClickVolume);
  // Hides both without reading the choice, which may have changed while the panel was open.
  variantOne->SetActive(false);
  variantTwo->SetActive(false);
}

LANTERN_REGISTER(VariantPanel) {
  LANTERN_FIELD(panelCollider);
  LANTERN_FIELD(variantOne);
  LANTERN_FIELD(variantTwo);
  LANTERN_FIELD(openClip);
  LANTERN_FIELD(closeClip);
  LANTERN_FIELD(clickSource);
  LANTERN_CALLABLE(OpenPanel);
  LANTERN_CALLABLE(ClosePanel);
}

}  // namespace progress
