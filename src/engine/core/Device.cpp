/*
 * Registers a static reset that sets the device generation back to Unknown.
 */
#include "engine/core/Device.h"

#include "engine/core/Statics.h"

namespace engine {

LANTERN_STATIC_RESET(Device) { Device::Reset(); }

}  // namespace engine
