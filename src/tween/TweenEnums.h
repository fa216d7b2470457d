#pragma once
// The enumeration-valued keys of a tween table besides `ease`: what happens when a cycle ends
// (`loop`) and which shader colour property colour tweens drive on renderer materials
// (`colorproperty`). Both read from the enumeration itself or an enumerator's name in any case.

#include "engine/reflection/Value.h"

namespace tween {

enum class TweenLoopKind : int { None = 0, Restart = 1, PingPong = 2 };

// Named after the shader properties; the enumerators cannot carry the leading underscore.
enum class TweenColorProperty : int { Color = 0 };

}  // namespace tween

LANTERN_ENUM_NAMES(tween::TweenLoopKind, {{"None", 0}, {"Restart", 1}, {"PingPong", 2}});
LANTERN_ENUM_NAMES(tween::TweenColorProperty, {{"_Color", 0}});
