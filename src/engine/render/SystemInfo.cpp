/*
 * Turns support for image effects back on when the engine resets.
 */
#include "engine/render/SystemInfo.h"

#include "engine/core/Statics.h"

namespace engine {

LANTERN_STATIC_RESET(SystemInfo) { SystemInfo::Reset(); }

}  // namespace engine
