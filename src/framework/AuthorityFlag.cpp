/*
 * Restores the flag's defaults whenever the engine resets its statics.
 */
#include "framework/AuthorityFlag.h"

#include "engine/core/Statics.h"

namespace framework {

LANTERN_STATIC_RESET(AuthorityFlag) { AuthorityFlag::Reset(); }

}  // namespace framework
