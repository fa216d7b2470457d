#pragma once
// What happens at the end of an animation clip or curve.

#include "engine/reflection/Value.h"

namespace engine {

enum class WrapMode {
  Default = 0,  // the clip's own, or the animation's
  Once = 1,     // stop at the end (a state rewinds and stops)
  Clamp = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,  // hold the last value and keep playing
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::WrapMode,
                   {{"Default", 0}, {"Once", 1}, {"Clamp", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}});
