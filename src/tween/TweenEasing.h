#pragma once
// Ease kinds: which of the 32 easing functions shapes a tween's progress. The table below gives
// each kind its number and its name; the name is the enumerator of TweenEaseKind, the text a
// caller may write under `ease` (in any letter case), and, after "Ease", the static function of
// HashtableTween that the kind selects. The in-out curve stands in the middle of each family so
// that 16, the general default, is one (sine in-out); 21 is the linear curve that value, colour
// and audio tweens take when no ease is given. 32 selects none (kick tweens do not ease).

#include "engine/reflection/Value.h"

#define TWEEN_EASE_TABLE(X)                                \
  X(0, QuadIn) X(1, QuadInOut) X(2, QuadOut)               \
  X(3, CubicIn) X(4, CubicInOut) X(5, CubicOut)            \
  X(6, QuartIn) X(7, QuartInOut) X(8, QuartOut)            \
  X(9, QuintIn) X(10, QuintInOut) X(11, QuintOut)          \
  X(12, ExpoIn) X(13, ExpoInOut) X(14, ExpoOut)            \
  X(15, SineIn) X(16, SineInOut) X(17, SineOut)            \
  X(18, CircIn) X(19, CircInOut) X(20, CircOut)            \
  X(21, Linear) X(22, Spring)                              \
  X(23, BounceIn) X(24, BounceInOut) X(25, BounceOut)      \
  X(26, BackIn) X(27, BackInOut) X(28, BackOut)            \
  X(29, ElasticIn) X(30, ElasticInOut) X(31, ElasticOut)

namespace tween {

enum class TweenEaseKind : int {
#define TWEEN_EASE_ENUMERATOR(number, name) name = number,
  TWEEN_EASE_TABLE(TWEEN_EASE_ENUMERATOR)
#undef TWEEN_EASE_ENUMERATOR
  None = 32,
};

inline constexpr int kTweenEaseFunctionCount = 32;

// An easing function: the value shown at `value` (0 to 1) on the way from start to end.
using TweenEaseDelegate = float (*)(float start, float end, float value);

}  // namespace tween

#define TWEEN_EASE_NAME(number, name) {#name, number},
LANTERN_ENUM_NAMES(tween::TweenEaseKind, {TWEEN_EASE_TABLE(TWEEN_EASE_NAME){"None", 32}});
#undef TWEEN_EASE_NAME
