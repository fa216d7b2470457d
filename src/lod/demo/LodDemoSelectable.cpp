/*
 * Turns pointer events on a part into highlight switching and focus requests to the main camera's
 * orbit camera.
 */
#include "lod/demo/LodDemoSelectable.h"

#include "lod/demo/LodDemoOrbitCamera.h"

namespace lod {

void LodDemoSelectable::SetHighlight(bool on) {
  if (engine::Behaviour* behaviour = highlight.get()) behaviour->SetEnabled(on);
}

void LodDemoSelectable::OnPointerClick() {
  LodDemoOrbitCamera* orbit = LodDemoOrbitCamera::OnMainCamera();
  if (orbit == nullptr) return;
  // Null asks Focus for the start position, so one component serves both parts and a reset
  // control.
  orbit->Focus(resetsCamera ? nullptr : gameObject());
}

LANTERN_REGISTER(LodDemoSelectable) {
  LANTERN_FIELD(highlight);
  LANTERN_FIELD(resetsCamera);
  LANTERN_CALLABLE(OnPointerEnter);
  LANTERN_CALLABLE(OnPointerExit);
  LANTERN_CALLABLE(OnPointerClick);
}

}  // namespace lod
