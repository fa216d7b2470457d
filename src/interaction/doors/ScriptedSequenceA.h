#pragma once
// A passage that asks its question on a panel and fades the player elsewhere (tag D). So far it
// holds only the scene's switch that lets the interaction raycaster's use key act on it.

#include "engine/core/Behaviour.h"

namespace interaction {

class ScriptedSequenceA : public engine::Behaviour {
  LANTERN_OBJECT(ScriptedSequenceA, engine::Behaviour)

  // Set by the scene only; the component itself never reads it.
  bool usable = false;
};

}  // namespace interaction
