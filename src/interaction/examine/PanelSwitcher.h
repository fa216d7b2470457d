#pragma once
// One page of an object's readable information (an object holds one per page, in eight
// languages). Opening the object stops play and frees the cursor; the shared info panel then
// shows the page whose number is `LanguageSelector::infoPageNumber`.
//
// The panel's text and its two page buttons are published by the info page frame,
// ActivationToggle, when it starts (its sharedPageLabel is this pager's panel text, sharedObjectA
// the next-page button, sharedObjectB the previous-page button).

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace interaction {

class PanelSwitcher : public engine::Behaviour {
  LANTERN_OBJECT(PanelSwitcher, engine::Behaviour)

  // The open message the scene sends to an info object; it reaches every page component on it.
  static constexpr const char* kOpenMessage = "Open";

  int pageNumber = 0;
  bool hasNextPage = false;
  // One per language index 0 to 7.
  std::vector<std::string> pageTexts = std::vector<std::string>(8);
  // Cleared only by closing through this component, so only an object's first page clears it.
  bool pageActive = false;

  void Open();
  void Update() override;
  // Play comes back and the cursor locks even when play was off for another reason before.
  void Close();
  void NextPage();
  static void PreviousPage();

  // Nothing calls this; the scenes may.
  void AddHelperComponent();
};

}  // namespace interaction
