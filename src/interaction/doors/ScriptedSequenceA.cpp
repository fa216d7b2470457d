#include "interaction/doors/ScriptedSequenceA.h"

namespace interaction {

LANTERN_REGISTER(ScriptedSequenceA) { LANTERN_FIELD(usable); }

}  // namespace interaction
