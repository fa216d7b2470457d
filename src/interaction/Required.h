#pragma once
// A component that the scene must provide on an object (a door's Animation, a sensor's
// collider): when it is missing the message ends with the engine's null-reference error, as the
// platform's would, and the steps already done stay done.

#include "engine/core/Required.h"

namespace interaction {

using engine::Required;

}  // namespace interaction
