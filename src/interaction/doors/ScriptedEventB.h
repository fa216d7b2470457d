#pragma once
// A lockable opener: a door or lid that opens and closes by clip and may need an item or a saved
// flag (the first part of tag H). So far it holds only the scene's switch that lets the
// interaction raycaster's use key act on it.

#include "engine/core/Behaviour.h"

namespace interaction {

class ScriptedEventB : public engine::Behaviour {
  LANTERN_OBJECT(ScriptedEventB, engine::Behaviour)

  // Set by the scene only; the component itself never reads it.
  bool usable = false;
};

}  // namespace interaction
