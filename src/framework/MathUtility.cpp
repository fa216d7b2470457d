/*
 * Float helpers that keep no state of their own. The vector and quaternion forms run the matching
 * float helper on each component separately, so one bad component leaves the others as they were.
 * Besides its arguments, only the wave reads anything, namely the game clock.
 */
#include "framework/MathUtility.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace framework {

float MathUtility::NaNSafeFloat(float value, float fallback) { return std::isnan(value) ? fallback : value; }

engine::Vector2 MathUtility::NaNSafeVector2(const engine::Vector2& value, const engine::Vector2& fallback) {
  return {NaNSafeFloat(value.x, fallback.x), NaNSafeFloat(value.y, fallback.y)};
}

engine::Vector3 MathUtility::NaNSafeVector3(const engine::Vector3& value, const engine::Vector3& fallback) {
  return {NaNSafeFloat(value.x, fallback.x), NaNSafeFloat(value.y, fallback.y), NaNSafeFloat(value.z, fallback.z)};
}

// The mix of value and fallback is not renormalised, so the result need not have unit length.
engine::Quaternion MathUtility::NaNSafeQuaternion(const engine::Quaternion& value, const engine::Quaternion& fallback) {
  return {NaNSafeFloat(value.x, fallback.x), NaNSafeFloat(value.y, fallback.y), NaNSafeFloat(value.z, fallback.z),
          NaNSafeFloat(value.w, fallback.w)};
}

engine::Vector3 MathUtility::SnapToZero(const engine::Vector3& value, float epsilon) {
  return {SnapToZeroFloat(value.x, epsilon), SnapToZeroFloat(value.y, epsilon), SnapToZeroFloat(value.z, epsilon)};
}

// The comparison is strict: with epsilon 0.5, -0.25 becomes 0 and 0.5 stays. NaN fails it and
// passes through.
float MathUtility::SnapToZeroFloat(float value, float epsilon) { return std::fabs(value) < epsilon ? 0.0f : value; }

// The factor must not be zero. With factor 100, 1.236 becomes 123.6, then 124, then 1.24.
float MathUtility::ReduceDecimals(float value, float factor) { return engine::Mathf::Round(value * factor) / factor; }

// The offset is added before the frequency multiplies, so it shifts the wave in seconds, not
// radians.
float MathUtility::TimeWave(float frequency, float amplitude, float offset) {
  return std::cos((engine::Time::time() + offset) * frequency) * amplitude;
}

}  // namespace framework
