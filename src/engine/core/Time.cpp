/*
 * Refuses a negative time scale, leaving the old one in force, and puts the whole clock back to
 * its defaults on reset.
 */
#include "engine/core/Time.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"

namespace engine {

void Time::SetTimeScale(float v) {
  if (v < 0) {
    Debug::LogError("Time.timeScale is out of range. Needs to be between 0 and 100.");
    return;
  }
  s_.time_scale = v;
}

LANTERN_STATIC_RESET(Time) { Time::state() = Time::State{}; }

}  // namespace engine
