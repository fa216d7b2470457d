#pragma once
// The highlight markers of the four quality buttons: a highlighted and a plain look per setting,
// switched so that only the chosen setting's button shows highlighted. Shared by the buttons and
// by the indicator that restores the highlight when a menu scene starts.

#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class QualityMarkers : public engine::Behaviour {
  LANTERN_OBJECT(QualityMarkers, engine::Behaviour)

  engine::Ref<engine::GameObject> highlight4;
  engine::Ref<engine::GameObject> highlight3;
  engine::Ref<engine::GameObject> highlight2;
  engine::Ref<engine::GameObject> highlight1;
  engine::Ref<engine::GameObject> normal4;
  engine::Ref<engine::GameObject> normal3;
  engine::Ref<engine::GameObject> normal2;
  engine::Ref<engine::GameObject> normal1;

  // In the order highlight4..highlight1, then normal4..normal1; a missing marker ends it there.
  void ShowMarkers(int setting);
};

}  // namespace progress
