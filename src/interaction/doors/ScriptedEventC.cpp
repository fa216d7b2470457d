#include "interaction/doors/ScriptedEventC.h"

namespace interaction {

LANTERN_REGISTER(ScriptedEventC) { LANTERN_FIELD(usable); }

}  // namespace interaction
