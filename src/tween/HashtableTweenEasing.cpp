// Easing: the 32 curves that shape a tween's progress from start to end (the classic easing
// equations: in, out and in-out forms of the polynomial, sine, exponential, circular, bounce, back
// and elastic curves, with a linear and a spring curve), the short-way angle interpolation and the
// per-frame approach helpers. All arithmetic is single precision; d is end - start throughout.

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "tween/HashtableTween.h"

namespace tween {

using engine::Mathf;

namespace {

// The table's numbers must be the enumerators' positions, since the function list below is
// indexed by them.
constexpr int kEaseNumbers[] = {
#define TWEEN_EASE_NUMBER(number, name) number,
    TWEEN_EASE_TABLE(TWEEN_EASE_NUMBER)
#undef TWEEN_EASE_NUMBER
};
// Checked at compile time only. The loop relies on the table having at least
// kTweenEaseFunctionCount rows: with fewer it would read past the array, which a constant
// expression may not do, so the build stops there too.
constexpr bool EaseNumbersArePositions() {
  for (int i = 0; i < kTweenEaseFunctionCount; ++i)
    if (kEaseNumbers[i] != i) return false;
  // Catches surplus rows, which the loop never looks at.
  return sizeof(kEaseNumbers) / sizeof(kEaseNumbers[0]) == kTweenEaseFunctionCount;
}
static_assert(EaseNumbersArePositions(), "the ease table numbers its functions 0 to 31 in order");

// 2^x, the growth and decay of the exponential and elastic curves.
float Exp2(float x) { return Mathf::Pow(2.0f, x); }

// The back curves end on d only because the second constant is exactly one more than the first: at
// value 1 the bracket is 2.70158 - 1.70158 = 1. Change the two together.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootPlusOne = 2.70158f;
// The in-out back curve overshoots by 1.525 times as much.
constexpr float kBackInOutOvershoot = 2.5949094f;
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;

// Elastic curves: a period of 0.3 and the quarter-period phase shift that starts the swing at 0.
constexpr float kElasticPeriod = 0.3f;
// A quarter of kElasticPeriod, so it must follow any change of the period; otherwise the sine is
// no longer 1 or -1 where the curve has to meet its ends.
constexpr float kElasticShift = 0.075f;
constexpr float kTwoPi = 6.2831855f;

}  // namespace

// The list is built from the same table as the enumerators, so a new curve needs both a table row
// and an Ease member of that name. A kind outside the list gives null, which Ease() later turns
// into an exception.
TweenEaseDelegate HashtableTween::EaseFunction(TweenEaseKind kind) {
  static constexpr TweenEaseDelegate kFunctions[kTweenEaseFunctionCount] = {
#define TWEEN_EASE_FUNCTION(number, name) &HashtableTween::Ease##name,
      TWEEN_EASE_TABLE(TWEEN_EASE_FUNCTION)
#undef TWEEN_EASE_FUNCTION
  };
  const int index = static_cast<int>(kind);
  return index >= 0 && index < kTweenEaseFunctionCount ? kFunctions[index] : nullptr;
}

float HashtableTween::EaseLinear(float start, float end, float value) { return Mathf::Lerp(start, end, value); }

float HashtableTween::EaseSpring(float start, float end, float value) {
  // The clamp keeps the base 1 - u of the power below from going negative, where a fractional
  // exponent has no real result. At u = 1 that power is 0 and f is exactly 1.
  const float u = Mathf::Clamp01(value);
  const float f = (Mathf::Sin(u * Mathf::PI * (0.2f + 2.5f * u * u * u)) * Mathf::Pow(1.0f - u, 2.2f) + u) *
                  (1.0f + 1.2f * (1.0f - u));
  return start + (end - start) * f;
}

float HashtableTween::EaseQuadIn(float start, float end, float value) {
  const float d = end - start;
  return start + d * value * value;
}

float HashtableTween::EaseQuadOut(float start, float end, float value) {
  const float d = end - start;
  // The product value * (value - 2) runs from 0 down to -1, hence the minus sign: at 0.5 it is
  // -0.75, three quarters of the way.
  return start - d * value * (value - 2.0f);
}

float HashtableTween::EaseQuadInOut(float start, float end, float value) {
  const float d = end - start;
  // The in-out curves stretch value to 0..2 and give each half of the tween half of d. At 0.25, w
  // is 0.5 and the result is start + 0.125 d; at 0.75 the second half gives start + 0.875 d.
  float w = value * 2.0f;
  if (w < 1.0f) return start + d / 2.0f * w * w;
  w -= 1.0f;
  return start - d / 2.0f * (w * (w - 2.0f) - 1.0f);
}

float HashtableTween::EaseCubicIn(float start, float end, float value) {
  const float d = end - start;
  return start + d * value * value * value;
}

float HashtableTween::EaseCubicOut(float start, float end, float value) {
  const float d = end - start;
  const float w = value - 1.0f;
  return start + d * (w * w * w + 1.0f);
}

float HashtableTween::EaseCubicInOut(float start, float end, float value) {
  const float d = end - start;
  float w = value * 2.0f;
  if (w < 1.0f) return start + d / 2.0f * w * w * w;
  // Shifts the second half to -1..0, so the cube climbs from -1 to 0 and the sum from 1 to 2. The
  // halves meet at start + d / 2.
  w -= 2.0f;
  return start + d / 2.0f * (w * w * w + 2.0f);
}

float HashtableTween::EaseQuartIn(float start, float end, float value) {
  const float d = end - start;
  return start + d * value * value * value * value;
}

float HashtableTween::EaseQuartOut(float start, float end, float value) {
  const float d = end - start;
  const float w = value - 1.0f;
  // An even power loses the sign of w, so this form subtracts where the cubic and quintic ones
  // add: at 0.5, w^4 - 1 is -0.9375.
  return start - d * (w * w * w * w - 1.0f);
}

float HashtableTween::EaseQuartInOut(float start, float end, float value) {
  const float d = end - start;
  float w = value * 2.0f;
  if (w < 1.0f) return start + d / 2.0f * w * w * w * w;
  w -= 2.0f;
  return start - d / 2.0f * (w * w * w * w - 2.0f);
}

float HashtableTween::EaseQuintIn(float start, float end, float value) {
  const float d = end - start;
  return start + d * value * value * value * value * value;
}

float HashtableTween::EaseQuintOut(float start, float end, float value) {
  const float d = end - start;
  const float w = value - 1.0f;
  return start + d * (w * w * w * w * w + 1.0f);
}

float HashtableTween::EaseQuintInOut(float start, float end, float value) {
  const float d = end - start;
  float w = value * 2.0f;
  if (w < 1.0f) return start + d / 2.0f * w * w * w * w * w;
  w -= 2.0f;
  return start + d / 2.0f * (w * w * w * w * w + 2.0f);
}

float HashtableTween::EaseSineIn(float start, float end, float value) {
  const float d = end - start;
  return start + d - d * Mathf::Cos(value * (Mathf::PI / 2.0f));
}

float HashtableTween::EaseSineOut(float start, float end, float value) {
  const float d = end - start;
  return start + d * Mathf::Sin(value * (Mathf::PI / 2.0f));
}

float HashtableTween::EaseSineInOut(float start, float end, float value) {
  const float d = end - start;
  return start - d / 2.0f * (Mathf::Cos(Mathf::PI * value) - 1.0f);
}

float HashtableTween::EaseExpoIn(float start, float end, float value) {
  const float d = end - start;
  // The power never reaches 0: at value 0 it is 2^-10, so the curve begins d / 1024 away from
  // start and meets the end exactly. EaseExpoOut mirrors this, with the gap at its end.
  return start + d * Exp2(10.0f * (value - 1.0f));
}

float HashtableTween::EaseExpoOut(float start, float end, float value) {
  const float d = end - start;
  return start + d * (1.0f - Exp2(-10.0f * value));
}

float HashtableTween::EaseExpoInOut(float start, float end, float value) {
  const float d = end - start;
  const float w = value * 2.0f;
  if (w < 1.0f) return start + d / 2.0f * Exp2(10.0f * (w - 1.0f));
  return start + d / 2.0f * (2.0f - Exp2(-10.0f * (w - 1.0f)));
}

float HashtableTween::EaseCircIn(float start, float end, float value) {
  const float d = end - start;
  // Needs value within -1 to 1, or the root is of a negative number. A tween's own steps stay in
  // range, since Finish() sets the percentage to 0 or 1 before the last one.
  return start - d * (Mathf::Sqrt(1.0f - value * value) - 1.0f);
}

float HashtableTween::EaseCircOut(float start, float end, float value) {
  const float d = end - start;
  const float w = value - 1.0f;
  return start + d * Mathf::Sqrt(1.0f - w * w);
}

float HashtableTween::EaseCircInOut(float start, float end, float value) {
  const float d = end - start;
  float w = value * 2.0f;
  if (w < 1.0f) return start - d / 2.0f * (Mathf::Sqrt(1.0f - w * w) - 1.0f);
  w -= 2.0f;
  return start + d / 2.0f * (Mathf::Sqrt(1.0f - w * w) + 1.0f);
}

float HashtableTween::EaseBounceIn(float start, float end, float value) {
  const float d = end - start;
  // The out curve run backwards and upside down, computed from 0 to d so that start is added once.
  return start + d - EaseBounceOut(0.0f, d, 1.0f - value);
}

// Four parabolic arcs of factor 7.5625 between the bounds 1, 2 and 2.5 over 2.75.
float HashtableTween::EaseBounceOut(float start, float end, float value) {
  const float d = end - start;
  // 7.5625 is 2.75 squared, so this arc reaches exactly d at its bound.
  if (value < 1.0f / 2.75f) return start + d * (7.5625f * value * value);
  if (value < 2.0f / 2.75f) {
    // Each later arc is centred between its bounds, and its added constant is the height of its
    // lowest point. Here w is 0.5 / 2.75 at either bound, giving 0.25 + 0.75 = 1, so neighbouring
    // arcs join at d.
    const float w = value - 1.5f / 2.75f;
    return start + d * (7.5625f * w * w + 0.75f);
  }
  // The third bound alone is compared in double precision: a float 0.9 falls below it.
  if (static_cast<double>(value) < 2.5 / 2.75) {
    const float w = value - 2.25f / 2.75f;
    return start + d * (7.5625f * w * w + 0.9375f);
  }
  // The last arc's centre lies 0.125 / 2.75 before value 1, where 0.015625 + 0.984375 lands on d.
  const float w = value - 2.625f / 2.75f;
  return start + d * (7.5625f * w * w + 0.984375f);
}

float HashtableTween::EaseBounceInOut(float start, float end, float value) {
  const float d = end - start;
  // The first half is EaseBounceIn at twice the speed and half the height, the second
  // EaseBounceOut likewise, raised by d / 2.
  if (value < 0.5f) return start + (d - EaseBounceOut(0.0f, d, 1.0f - value * 2.0f)) * 0.5f;
  return start + EaseBounceOut(0.0f, d, value * 2.0f - 1.0f) * 0.5f + d * 0.5f;
}

float HashtableTween::EaseBackIn(float start, float end, float value) {
  const float d = end - start;
  // Negative until value passes 1.70158 / 2.70158, about 0.63: at 0.4 the object is about 0.1 d
  // behind start.
  return start + d * value * value * (kBackOvershootPlusOne * value - kBackOvershoot);
}

float HashtableTween::EaseBackOut(float start, float end, float value) {
  const float d = end - start;
  const float w = value - 1.0f;
  return start + d * (w * w * (kBackOvershootPlusOne * w + kBackOvershoot) + 1.0f);
}

float HashtableTween::EaseBackInOut(float start, float end, float value) {
  const float d = end - start;
  float w = value * 2.0f;
  if (w < 1.0f) return start + d / 2.0f * (w * w * (kBackInOutOvershootPlusOne * w - kBackInOutOvershoot));
  w -= 2.0f;
  return start + d / 2.0f * (w * w * (kBackInOutOvershootPlusOne * w + kBackInOutOvershoot) + 2.0f);
}

// The elastic curves return their exact ends without the sine, which would leave them a hair off.
float HashtableTween::EaseElasticIn(float start, float end, float value) {
  const float d = end - start;
  // Exact comparison works because the percentage is set to exactly 0 or 1 for a cycle's last
  // step.
  if (value == 0.0f) return start;
  if (value == 1.0f) return start + d;
  const float w = value - 1.0f;
  return start + d * Exp2(10.0f * w) * Mathf::Sin((w - kElasticShift) * -kTwoPi / kElasticPeriod);
}

float HashtableTween::EaseElasticOut(float start, float end, float value) {
  const float d = end - start;
  if (value == 0.0f) return start;
  if (value == 1.0f) return start + d;
  // The swing around the end shrinks by half with every tenth of value.
  return start + d + d * Exp2(-10.0f * value) * Mathf::Sin((value - kElasticShift) * kTwoPi / kElasticPeriod);
}

float HashtableTween::EaseElasticInOut(float start, float end, float value) {
  const float d = end - start;
  if (value == 0.0f) return start;
  const float v2 = value * 2.0f;
  if (v2 == 2.0f) return start + d;
  // From -1 to 1, with the halves meeting at 0: there the sine is 1 in the first and -1 in the
  // second, and both give start + d / 2.
  const float w = v2 - 1.0f;
  if (v2 < 1.0f) return start + 0.5f * d * Exp2(10.0f * w) * Mathf::Sin((w - kElasticShift) * -kTwoPi / kElasticPeriod);
  return start + d + 0.5f * d * Exp2(-10.0f * w) * Mathf::Sin((w - kElasticShift) * kTwoPi / kElasticPeriod);
}

// Takes degrees and corrects by a single turn, so the short way holds for angles less than a full
// turn apart. The result is not wrapped: from 350 to 10 it adds 20 and ends at 370, from 10 to 350
// it ends at -10. A difference of exactly 180 is interpolated directly.
float HashtableTween::AngleLerp(float start, float end, float value) {
  const float d = end - start;
  if (d < -180.0f) return start + (360.0f - start + end) * value;
  if (d > 180.0f) return start - (360.0f - end + start) * value;
  return start + d * value;
}

// Covers the fraction speed * deltaTime of the remaining gap, so it slows as it nears the target.
// With speed 5 and a frame of 0.02 s, 0 moves towards 10 by 1, then by 0.9. A fraction above 1
// passes the target.
float HashtableTween::ApproachFloat(float current, float target, float speed) {
  return current + (target - current) * speed * engine::Time::deltaTime();
}

engine::Vector2 HashtableTween::ApproachVector2(const engine::Vector2& current, const engine::Vector2& target, float speed) {
  return {ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed)};
}

engine::Vector3 HashtableTween::ApproachVector3(const engine::Vector3& current, const engine::Vector3& target, float speed) {
  return {ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed),
          ApproachFloat(current.z, target.z, speed)};
}

// Position and size approach separately, each closing the same fraction of its own gap.
engine::Rect HashtableTween::ApproachRect(const engine::Rect& current, const engine::Rect& target, float speed) {
  return {ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed),
          ApproachFloat(current.width, target.width, speed), ApproachFloat(current.height, target.height, speed)};
}

}  // namespace tween
