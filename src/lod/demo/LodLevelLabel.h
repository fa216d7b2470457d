#pragma once
// Writes a switcher's current level above its object, for the LOD demonstration.

#include "lod/switcher/ScreenSizeLodSwitcher.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lod {

class LodLevelLabel : public engine::Behaviour {
  LANTERN_OBJECT(LodLevelLabel, engine::Behaviour)

  static constexpr const char* kLevelText = "LOD ";

  engine::Ref<ScreenSizeLodSwitcher> switcher;
  // How far above the object the label stands.
  float heightOffset = 2;

  void OnGUI() override;
};

}  // namespace lod
