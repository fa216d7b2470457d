/*
 * Turns numbers into text, rounds them, and converts and compares angles, with the heading and arc
 * helpers resting on one wrap into a full turn.
 */
#include "lod/tools/LodNumberTools.h"

#include "engine/classlib/NumberFormat.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace lod {

std::string LodNumberTools::NumberText(float value) { return engine::FormatFloat(value); }

float LodNumberTools::WrapAngle360(float angle) {
  if (!std::isfinite(angle) || angle + 360.0f == angle || angle - 360.0f == angle) return angle;
  while (angle < 0) angle += 360.0f;
  while (angle >= 360.0f) angle -= 360.0f;
  return angle;
}

// Half a pi, straight up the y axis, gives -90 + 90 = 0.
float LodNumberTools::RadiansToHeading(float radians) { return WrapAngle360(radians * -57.29578f + 90.0f); }

float LodNumberTools::DegreesToHeading(float angle) { return WrapAngle360(90.0f - angle); }

float LodNumberTools::AbsDifference(float a, float b) { return std::fabs(a - b); }

float LodNumberTools::ArcFraction(float angle, float from, float to) {
  angle = WrapAngle360(angle);
  from = WrapAngle360(from);
  to = WrapAngle360(to);
  // Ends more than half a turn apart are joined across zero: from 350 to 20 becomes -10 to 20.
  // Angle 10 then gives 20/30, and angle 355 matches only after a turn is taken off, as -5, giving
  // 5/30.
  if (from - to > 180.0f) from -= 360.0f;
  if (to - from > 180.0f) to -= 360.0f;
  const float lo = std::fmin(from, to), hi = std::fmax(from, to);
  if (lo == hi) return -1;
  if (lo <= angle && angle < hi) return (angle - lo) / (hi - lo);
  const float turned = angle - 360.0f;
  if (lo <= turned && turned < hi) return (turned - lo) / (hi - lo);
  return -1;
}

float LodNumberTools::RoundTo(float value, int decimals) {
  const float f = std::pow(10.0f, static_cast<float>(decimals));
  const float x = value * f;
  const float fraction = x - std::trunc(x);
  // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  if (fraction == 0.5f || fraction == -0.5f) {
    const float below = std::floor(x);
    const float even = std::fmod(below, 2.0f) == 0 ? below : below + 1;
    return even / f;
  }
  return (x >= 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f)) / f;
}

}  // namespace lod
