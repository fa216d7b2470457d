#pragma once
// The engine-wide defaults of the tween keys, `TweenDefaults.Time` and the rest: what a tween takes
// when its table leaves a key out. Nothing in the game changes them; the statics reset puts them
// back for every test.

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "tween/TweenEasing.h"
#include "tween/TweenEnums.h"

namespace tween {

struct TweenDefaultValues {
  float Time = 1.0f;
  float Delay = 0.0f;
  TweenColorProperty ColorProperty = TweenColorProperty::Color;
  // Also taken when `ease` is present but names no ease kind.
  TweenEaseKind Ease = TweenEaseKind::SineInOut;
  bool LocalSpace = false;
  // Also taken when `space` is present but unreadable.
  engine::Space Space = engine::Space::Self;
  // Path sketches drawn without a colour.
  engine::Color Color = engine::Color::white();
  // Factor on a given time, and the time when none is given, of the immediate per-frame helpers.
  float FollowFactor = 0.05f;
  float FollowTime = 0.05f;
  int CameraFadeDepth = 999999;
  float AheadFraction = 0.05f;
  bool RealTime = false;
};
static_assert(static_cast<int>(TweenEaseKind::SineInOut) == 16, "the general default ease kind is 16");

inline TweenDefaultValues TweenDefaults;

}  // namespace tween
