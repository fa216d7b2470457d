/*
 * Keeps the frame object's visibility in step with the current info page and publishes the scene's
 * pager references through statics.
 */
#include "interaction/relays/ActivationToggle.h"

#include "engine/core/Statics.h"
#include "progress/saved/LanguageSelector.h"

namespace interaction {

// One set of statics serves all instances, so the last `Start` wins.
void ActivationToggle::Start() {
  sharedPageLabel = pageLabel;
  sharedObjectA = pagerObjectA;
  sharedObjectB = pagerObjectB;
}

// Page 0 hides the frame; a nonzero page, such as 2, shows it.
void ActivationToggle::Update() { frameObject->SetActive(static_cast<bool>(progress::LanguageSelector::currentInfoPage)); }

LANTERN_REGISTER(ActivationToggle) {
  LANTERN_FIELD(frameObject);
  LANTERN_FIELD(pagerObjectA);
  LANTERN_FIELD(pagerObjectB);
  LANTERN_FIELD(pageLabel);
}

// Without this, the statics would keep their references after the instance that set them is gone.
LANTERN_STATIC_RESET(ActivationToggle) {
  ActivationToggle::sharedPageLabel = nullptr;
  ActivationToggle::sharedObjectA = nullptr;
  ActivationToggle::sharedObjectB = nullptr;
}

}  // namespace interaction
