#include "engine/AudioListener.h"

#include "engine/Statics.h"

namespace engine {

LANTERN_REGISTER(AudioListener) {}

LANTERN_STATIC_RESET(AudioListener) { AudioListener::Reset(); }

}  // namespace engine
