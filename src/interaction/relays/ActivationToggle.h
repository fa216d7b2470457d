#pragma once
// The frame of the paged info panel: shown exactly while an info page is open. It also publishes
// the panel's page text and its two page buttons for the pager (PanelSwitcher), which
// writes page texts into the label and shows or hides the buttons. In the pager's words the three
// slots are its panelText, nextButtonObject and previousButtonObject.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace interaction {

class ActivationToggle : public engine::Behaviour {
  LANTERN_OBJECT(ActivationToggle, engine::Behaviour)

  static inline engine::Ref<engine::Text> sharedPageLabel;
  // The next-page button.
  static inline engine::Ref<engine::GameObject> sharedObjectA;
  // The previous-page button.
  static inline engine::Ref<engine::GameObject> sharedObjectB;

  engine::Ref<engine::GameObject> frameObject;
  engine::Ref<engine::GameObject> pagerObjectA;
  engine::Ref<engine::GameObject> pagerObjectB;
  engine::Ref<engine::Text> pageLabel;

  void Start() override;
  void Update() override;
};

}  // namespace interaction
