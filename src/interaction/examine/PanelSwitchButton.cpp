/*
 * Routes a click, by the button's mode, to the open info object: back, forward or close. Without
 * an open object or a page component on it the click does nothing, and an unknown mode is ignored.
 */
#include "interaction/examine/PanelSwitchButton.h"

#include "engine/core/GameObject.h"
#include "interaction/examine/PanelSwitcher.h"
#include "progress/saved/LanguageSelector.h"

namespace interaction {

using progress::LanguageSelector;

void PanelSwitchButton::Click() {
  if (!LanguageSelector::currentInfoPage) return;
  auto* page = LanguageSelector::currentInfoPage->GetComponent<PanelSwitcher>();
  if (page == nullptr) return;
  switch (mode) {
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

}  // namespace interaction
