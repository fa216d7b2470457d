#include "player/SurfaceIdentifier.h"

namespace player {

LANTERN_REGISTER(SurfaceIdentifier) { t.Field("index", &SurfaceIdentifier::index); }

}  // namespace player
