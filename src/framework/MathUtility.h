#pragma once
// Numeric hygiene for the framework's components: NaN replacement, snapping small values to zero,
// rounding to a number of decimals and a cosine wave over game time.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace framework {

class MathUtility {
 public:
  static float NaNSafeFloat(float value, float fallback);
  // Per component: the fallback's component where the value's is NaN.
  static engine::Vector2 NaNSafeVector2(const engine::Vector2& value, const engine::Vector2& fallback);
  static engine::Vector3 NaNSafeVector3(const engine::Vector3& value, const engine::Vector3& fallback);
  static engine::Quaternion NaNSafeQuaternion(const engine::Quaternion& value, const engine::Quaternion& fallback);
  // Per component: 0 where |component| < epsilon.
  static engine::Vector3 SnapToZero(const engine::Vector3& value, float epsilon);
  static float SnapToZeroFloat(float value, float epsilon);
  // round(value × factor) / factor with halves to even: factor 1000 keeps three decimals.
  static float ReduceDecimals(float value, float factor);
  static bool IsOdd(int value) { return (value & 1) != 0; }
  // cos((Time.time + offset) × frequency) × amplitude, in radians.
  static float TimeWave(float frequency, float amplitude, float offset);
};

}  // namespace framework
