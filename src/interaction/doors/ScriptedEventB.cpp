#include "interaction/doors/ScriptedEventB.h"

namespace interaction {

LANTERN_REGISTER(ScriptedEventB) { LANTERN_FIELD(usable); }

}  // namespace interaction
