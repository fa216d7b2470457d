/*
 * Forwards a click to the PanelSwitcher on the shared current info page, choosing the action by
 * `mode`; without such a page, or with an unknown mode, nothing happens.
 */
#include "progress/menus/PanelSwitchButton.h"

#include "engine/core/GameObject.h"
#include "progress/saved/LanguageSelector.h"
#include "progress/menus/PanelSwitcher.h"

namespace progress {

void PanelSwitchButton::Click() {
  if (!LanguageSelector::currentInfoPage) return;
  auto* page = LanguageSelector::currentInfoPage->GetComponent<PanelSwitcher>();
  if (page == nullptr) return;
  switch (mode) {
    // A static call, yet it too runs only when a page was found.
    case kPreviousMode: PanelSwitcher::PreviousPage(); break;
    case kNextMode: page->NextPage(); break;
    case kCloseMode: page->Close(); break;
    default: break;
  }
}

LANTERN_REGISTER(PanelSwitchButton) {
  LANTERN_FIELD(mode);
  LANTERN_CALLABLE(Click);
}

}  // namespace progress
