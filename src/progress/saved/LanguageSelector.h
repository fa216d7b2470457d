#pragma once
// The language of every text the player sees, as an index 0 to 7 that each scene's selector sets
// at start from the device's language or from a fixed choice. It also publishes the shared message
// line and clears the class-wide slots of the info pages and the info text panel, so loading a
// scene closes any open info page.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace progress {

class LanguageSelector : public engine::Behaviour {
  LANTERN_OBJECT(LanguageSelector, engine::Behaviour)

  // 0 English, 1 Spanish, 2 Italian, 3 German, 4 French, 5 Japanese, 6 Chinese, 7 Russian. A
  // component with eight texts leaves its text unchanged for an index outside 0 to 7.
  static inline int languageIndex = 0;
  // The shared message line that the flashlight and the interaction scripts write short messages into;
  // the interaction raycaster's promptLabel.
  static inline engine::Ref<engine::Text> messageText;
  // Kept by the info text panel (its openInfoPanel): written when it opens, read every frame.
  static inline engine::Ref<engine::Object> infoPanelSlot;
  // The open info page's object, none when no page is open; the interaction layer's openPage.
  static inline engine::Ref<engine::GameObject> currentInfoPage;
  static inline int infoPageNumber = 0;

  // Becomes `messageText` at start.
  engine::Ref<engine::Text> messageTextSource;
  bool overrideLanguage = false;
  // Used as it is, without a range check, when overriding.
  int overrideIndex = 0;

  // Languages outside the eight, the separate simplified and traditional Chinese among them, give 0.
  static int IndexOf(engine::SystemLanguage language);

  void Start() override;
};

}  // namespace progress
