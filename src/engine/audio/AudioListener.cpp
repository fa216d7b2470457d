/*
 * Registers the listener type and restores its shared settings on a static reset.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Statics.h"

namespace engine {

LANTERN_REGISTER(AudioListener) {}

LANTERN_STATIC_RESET(AudioListener) { AudioListener::Reset(); }

}  // namespace engine
