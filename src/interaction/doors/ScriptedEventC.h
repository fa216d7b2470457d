#pragma once
// A prop that turns with the player's view once engaged (the second part of tag H). So far it
// holds only the scene's switch that lets the interaction raycaster's use key act on it.

#include "engine/core/Behaviour.h"

namespace interaction {

class ScriptedEventC : public engine::Behaviour {
  LANTERN_OBJECT(ScriptedEventC, engine::Behaviour)

  // Set by the scene only; the component itself never reads it.
  bool usable = false;
};

}  // namespace interaction
