#pragma once
// What a level object tells the interaction raycaster about its use key, for the objects whose
// scripts are level content: `UseStateA` (tag A) says whether the use key acts now, `UseMarker`
// (tags C and G) makes an object usable by being there. The raycaster reads them and never writes
// them; only the scene sets `usable`.
//
// The other use states belong to components with more to do: ScriptedSequenceA (tag D),
// ScriptedEventB and ScriptedEventC (the two parts of tag H), in interaction/doors.

#include "engine/core/Behaviour.h"

namespace interaction {

class UseStateA : public engine::Behaviour {
  LANTERN_OBJECT(UseStateA, engine::Behaviour)

  bool usable = false;
};

// Carries nothing: its presence is the state.
class UseMarker : public engine::Behaviour {
  LANTERN_OBJECT(UseMarker, engine::Behaviour)
};

}  // namespace interaction
