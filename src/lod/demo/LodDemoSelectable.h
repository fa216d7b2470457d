#pragma once
// A clickable part of a LOD demonstration object: its highlight is off at start, on while the
// pointer is over the part and off again when it leaves; a click focuses the orbit camera on the
// part, or sends it home. The scene binds the pointer handlers by name (the engine sends no
// pointer-over messages of its own).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lod {

class LodDemoSelectable : public engine::Behaviour {
  LANTERN_OBJECT(LodDemoSelectable, engine::Behaviour)

  // Switched on and off; none is allowed.
  engine::Ref<engine::Behaviour> highlight;
  // A click sends the camera home instead of focusing on this part.
  bool resetsCamera = false;

  void Start() override { SetHighlight(false); }
  void OnPointerEnter() { SetHighlight(true); }
  void OnPointerExit() { SetHighlight(false); }
  void OnPointerClick();

 private:
  void SetHighlight(bool on);
};

}  // namespace lod
