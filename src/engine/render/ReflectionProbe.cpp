/*
 * Registers the probe without fields; its request count is not registered.
 */
#include "engine/render/ReflectionProbe.h"

namespace engine {

LANTERN_REGISTER(ReflectionProbe) {}

}  // namespace engine
