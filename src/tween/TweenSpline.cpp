/*
 * Evaluates the curve by finding the section that t falls in and blending its four control points
 * with a cubic.
 */
#include "tween/TweenSpline.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace tween {

using engine::Vector3;

Vector3 TweenSpline::Evaluate(std::span<const Vector3> c, float t) {
  const int m = static_cast<int>(c.size());
  if (m < 4) return Vector3::zero();
  const int sections = m - 3;
  // Below 0 the first section, above 1 the last, runs on beyond its end.
  const int i = std::clamp(engine::Mathf::FloorToInt(t * static_cast<float>(sections)), 0, m - 4);
  // With 6 points there are 3 sections: t = 0.5 gives section 1 at u = 0.5, and t = 1 gives
  // section 2 at u = 1.
  const float u = t * static_cast<float>(sections) - static_cast<float>(i);
  const Vector3& a = c[i];
  const Vector3& b = c[i + 1];
  const Vector3& e = c[i + 2];
  const Vector3& f = c[i + 3];
  return 0.5f * ((-a + 3.0f * b - 3.0f * e + f) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * e - f) * (u * u) +
                 (-a + e) * u + 2.0f * b);
}

}  // namespace tween
