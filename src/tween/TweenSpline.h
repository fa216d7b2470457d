#pragma once
// The smooth curve of a path: a Catmull-Rom spline through control points, which are the path's
// points with one extra point at each end (HashtableTween::SplineControlPoints). The curve runs
// through every control point but the two ends, from the first path point at 0 to the last at 1;
// fractions outside 0..1 extend the first or the last section. A path tween keeps one for its
// whole life, so it does not rebuild its control points every frame.

#include "engine/math/Vector3.h"

#include <span>
#include <vector>

namespace tween {

class TweenSpline {
 public:
  TweenSpline() = default;
  // Keeps a copy of the control points.
  explicit TweenSpline(std::span<const engine::Vector3> controlPoints)
      : controlPoints_(controlPoints.begin(), controlPoints.end()) {}

  engine::Vector3 PointAt(float t) const { return Evaluate(controlPoints_, t); }
  const std::vector<engine::Vector3>& controlPoints() const { return controlPoints_; }

  // The curve point at t on these control points; the origin for fewer than four (a path of
  // fewer than two points has no curve).
  static engine::Vector3 Evaluate(std::span<const engine::Vector3> c, float t);

  friend bool operator==(const TweenSpline& a, const TweenSpline& b) { return a.controlPoints_ == b.controlPoints_; }

 private:
  std::vector<engine::Vector3> controlPoints_;
};

}  // namespace tween
