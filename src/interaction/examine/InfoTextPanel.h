#pragma once
// A longer text to read (a note, a document) in a scrollable panel of the immediate-mode GUI, in
// the player's language. While it is open it holds play for the interaction layer and frees the
// cursor; its close button gives both back. Of several open panels only the one opened last
// draws (LanguageSelector::infoPanelSlot names it), and an earlier one draws again only when it
// is opened again.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"
#include "engine/math/Vector2.h"
#include "interaction/LanguageTexts.h"

namespace interaction {

class InfoTextPanel : public engine::Behaviour {
  LANTERN_OBJECT(InfoTextPanel, engine::Behaviour)

  static constexpr const char* kCloseCaption = "Close";

  LanguageTexts panelTexts;
  engine::Ref<engine::GUISkin> panelSkin;
  bool isOpen = false;
  engine::Vector2 scrollPosition;

  // Reached by the use message and by the info pages' open message (PanelSwitcher::kOpenMessage,
  // the same text). Play is held from the first GUI pass on, not here.
  void Open();
  void OnGUI() override;

 private:
  void Close();
};

}  // namespace interaction
