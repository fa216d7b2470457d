// Paths: the control points of a path's curve, its length, its points, placing an object on it,
// and sketches of a path or a polyline with gizmo lines. Every helper builds the control points
// anew; a path tween keeps its own curve instead. A path of fewer than two points has no curve:
// the helpers write an error line and answer nothing (length 0, the origin).

#include "engine/core/Debug.h"
#include "engine/render/Gizmos.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"

namespace tween {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

using Points = std::span<const Vector3>;
using Transforms = std::span<const Ref<Transform>>;

// Twenty chords per path point make a path's length and its sketch.
constexpr int kChordsPerPoint = 20;

bool LongEnough(const char* operation, size_t points) {
  if (points >= 2) return true;
  engine::Debug::LogError(fmt::format(HashtableTween::kPathTooShortFormat, operation, points));
  return false;
}

// Walks the curve of the path in 20 chords per point, from its start.
template <typename Chord>
void WalkChords(Points path, Chord chord) {
  const std::vector<Vector3> c = HashtableTween::SplineControlPoints(path);
  const int chords = kChordsPerPoint * static_cast<int>(path.size());
  Vector3 previous = TweenSpline::Evaluate(c, 0);
  for (int k = 1; k <= chords; ++k) {
    const Vector3 current = TweenSpline::Evaluate(c, static_cast<float>(k) / static_cast<float>(chords));
    chord(previous, current);
    previous = current;
  }
}

}  // namespace

std::vector<Vector3> HashtableTween::SplineControlPoints(Points path) {
  const size_t n = path.size();
  if (!LongEnough("SplineControlPoints", n)) return {};
  std::vector<Vector3> c(n + 2);
  std::copy(path.begin(), path.end(), c.begin() + 1);
  c[0] = c[1] + (c[1] - c[2]);
  c[n + 1] = c[n] + (c[n] - c[n - 1]);
  if (c[1] == c[n]) {
    c[0] = c[n - 1];
    c[n + 1] = c[2];
  }
  return c;
}

Vector3 HashtableTween::SplinePoint(Points controlPoints, float t) {
  // Four control points make the curve of two path points.
  if (controlPoints.size() < 4) {
    engine::Debug::LogError(fmt::format(kTooFewControlPointsFormat, controlPoints.size()));
    return Vector3::zero();
  }
  return TweenSpline::Evaluate(controlPoints, t);
}

float HashtableTween::MeasurePath(Points path) {
  if (!LongEnough("MeasurePath", path.size())) return 0;
  float length = 0;
  WalkChords(path, [&length](const Vector3& from, const Vector3& to) { length += Vector3::Distance(from, to); });
  return length;
}

float HashtableTween::MeasurePath(Transforms path) { return MeasurePath(TweenArgs::PositionsOf(path)); }

Vector3 HashtableTween::PathPoint(Points path, float percent) {
  if (!LongEnough("PathPoint", path.size())) return Vector3::zero();
  return TweenSpline::Evaluate(SplineControlPoints(path), percent);
}

Vector3 HashtableTween::PathPoint(Transforms path, float percent) { return PathPoint(TweenArgs::PositionsOf(path), percent); }

void HashtableTween::PlaceOnPath(Transform* target, Points path, float percent) {
  Transform& t = *Ref<Transform>(target);
  if (!LongEnough("PlaceOnPath", path.size())) return;
  t.SetPosition(TweenSpline::Evaluate(SplineControlPoints(path), percent));
}

void HashtableTween::PlaceOnPath(Transform* target, Transforms path, float percent) {
  PlaceOnPath(target, TweenArgs::PositionsOf(path), percent);
}

void HashtableTween::PlaceOnPath(GameObject* target, Points path, float percent) {
  PlaceOnPath(Ref<GameObject>(target)->transform(), path, percent);
}

void HashtableTween::PlaceOnPath(GameObject* target, Transforms path, float percent) {
  PlaceOnPath(Ref<GameObject>(target)->transform(), TweenArgs::PositionsOf(path), percent);
}

void HashtableTween::SketchSegmentsWith(Points points, std::string_view method, const Color& color) {
  engine::Gizmos::SetColor(color);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (method == kSketchGizmo)
      engine::Gizmos::DrawLine(points[i], points[i + 1]);
    else if (method == kSketchHandle)
      engine::Debug::LogError(kHandleSegment);
  }
}

void HashtableTween::SketchPathWith(Points path, std::string_view method, const Color& color) {
  if (!LongEnough("SketchPathWith", path.size())) return;
  engine::Gizmos::SetColor(color);
  WalkChords(path, [method](const Vector3& previous, const Vector3& current) {
    if (method == kSketchGizmo)
      engine::Gizmos::DrawLine(current, previous);
    else if (method == kSketchHandle)
      engine::Debug::LogError(kHandlePath);
  });
}

// The wrappers: an empty list does nothing, not even set the gizmo colour.

void HashtableTween::SketchSegments(Points points, const Color& color) {
  if (!points.empty()) SketchSegmentsWith(points, kSketchGizmo, color);
}
void HashtableTween::SketchSegments(Transforms points, const Color& color) {
  if (!points.empty()) SketchSegmentsWith(TweenArgs::PositionsOf(points), kSketchGizmo, color);
}
void HashtableTween::SketchSegmentsGizmo(Points points, const Color& color) {
  if (!points.empty()) SketchSegmentsWith(points, kSketchGizmo, color);
}
void HashtableTween::SketchSegmentsGizmo(Transforms points, const Color& color) {
  if (!points.empty()) SketchSegmentsWith(TweenArgs::PositionsOf(points), kSketchGizmo, color);
}
void HashtableTween::SketchSegmentsHandle(Points points, const Color& color) {
  if (!points.empty()) SketchSegmentsWith(points, kSketchHandle, color);
}
void HashtableTween::SketchSegmentsHandle(Transforms points, const Color& color) {
  if (!points.empty()) SketchSegmentsWith(TweenArgs::PositionsOf(points), kSketchHandle, color);
}
void HashtableTween::SketchPath(Points path, const Color& color) {
  if (!path.empty()) SketchPathWith(path, kSketchGizmo, color);
}
void HashtableTween::SketchPath(Transforms path, const Color& color) {
  if (!path.empty()) SketchPathWith(TweenArgs::PositionsOf(path), kSketchGizmo, color);
}
void HashtableTween::SketchPathGizmo(Points path, const Color& color) {
  if (!path.empty()) SketchPathWith(path, kSketchGizmo, color);
}
void HashtableTween::SketchPathGizmo(Transforms path, const Color& color) {
  if (!path.empty()) SketchPathWith(TweenArgs::PositionsOf(path), kSketchGizmo, color);
}
void HashtableTween::SketchPathHandle(Points path, const Color& color) {
  if (!path.empty()) SketchPathWith(path, kSketchHandle, color);
}
void HashtableTween::SketchPathHandle(Transforms path, const Color& color) {
  if (!path.empty()) SketchPathWith(TweenArgs::PositionsOf(path), kSketchHandle, color);
}

}  // namespace tween
