/*
 * Pages through an object's texts by way of shared state. Open publishes the object as the current
 * info page; each frame Update lets the page whose number matches write its text and set the two
 * buttons. NextPage and PreviousPage only change the shared number, so the new text appears at the
 * next Update. Close puts the number back to 0.
 */
#include "interaction/examine/PanelSwitcher.h"

#include "interaction/examine/PanelSwitchButton.h"
#include "interaction/relays/ActivationToggle.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

namespace interaction {

using progress::KeyBindingsController;
using progress::LanguageSelector;

namespace {

bool IsOpenPage(const engine::GameObject* object) {
  return LanguageSelector::currentInfoPage && LanguageSelector::currentInfoPage.get() == object;
}

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void PanelSwitcher::Open() {
  LanguageSelector::currentInfoPage = gameObject();
  KeyBindingsController::gameplayActive = false;
  KeyBindingsController::cursorLocked = false;
  pageActive = true;
}

void PanelSwitcher::Update() {
  // pageActive can stay true on an object's other page components after a close, so the open
  // object is checked as well.
  if (!pageActive || !IsOpenPage(gameObject()) || LanguageSelector::infoPageNumber != pageNumber) return;
  KeyBindingsController::gameplayActive = false;
  const int language = LanguageSelector::languageIndex;
  const engine::Ref<engine::Text>& panelText = ActivationToggle::sharedPageLabel;
  // A language index outside the list leaves the label's earlier text standing.
  if (panelText && language >= 0 && language < static_cast<int>(pageTexts.size()))
    panelText->SetText(pageTexts[static_cast<std::size_t>(language)]);
  // Page 0 has nothing before it, so its previous button is hidden; page 1 shows it.
  ShowObject(ActivationToggle::sharedObjectB, LanguageSelector::infoPageNumber >= 1);
  ShowObject(ActivationToggle::sharedObjectA, hasNextPage);
}

void PanelSwitcher::Close() {
  LanguageSelector::currentInfoPage = nullptr;
  KeyBindingsController::gameplayActive = true;
  pageActive = false;
  KeyBindingsController::cursorLocked = true;
  LanguageSelector::infoPageNumber = 0;
  // Update writes nothing once no page is open, so the last text would stay on the shared label.
  if (ActivationToggle::sharedPageLabel) ActivationToggle::sharedPageLabel->SetText("");
}

void PanelSwitcher::NextPage() {
  if (pageActive && IsOpenPage(gameObject()) && hasNextPage) LanguageSelector::infoPageNumber += 1;
}

void PanelSwitcher::PreviousPage() {
  if (LanguageSelector::infoPageNumber > 0) LanguageSelector::infoPageNumber -= 1;
}

void PanelSwitcher::AddHelperComponent() { gameObject()->AddComponent<PanelSwitchButton>(); }

LANTERN_REGISTER(PanelSwitcher) {
  LANTERN_FIELD(pageNumber);
  LANTERN_FIELD(hasNextPage);
  LANTERN_FIELD(pageTexts);
  LANTERN_FIELD(pageActive);
  LANTERN_CALLABLE(Open);
  LANTERN_CALLABLE(Close);
  LANTERN_CALLABLE(NextPage);
  LANTERN_CALLABLE(AddHelperComponent);
}

}  // namespace interaction
