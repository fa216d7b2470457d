#include "engine/Device.h"

#include "engine/Statics.h"

namespace engine {

LANTERN_STATIC_RESET(Device) { Device::Reset(); }

}  // namespace engine
