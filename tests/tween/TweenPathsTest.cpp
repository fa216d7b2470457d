/*
 * Checks the curve that HashtableTween lays through a list of points: the control points built
 * from the list, positions and lengths read off the curve, objects placed on it, and the lines
 * that sketch it. The tests call static functions and step no frames, so a result is there as soon
 * as the call returns. Errors are counted through the fixture's log and drawn lines are read back
 * from LineRecord; both keep growing within a test, so expected counts depend on what ran before.
 */
#include "engine/core/LineRecord.h"
#include "engine/render/Gizmos.h"
#include "tween/TweenProbe.h"

#include <functional>
#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Color;
using engine::DrawnLine;
using engine::GameObject;
using engine::LineRecord;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using tween::HashtableTween;
using Points = std::vector<Vector3>;

using TweenPathsTest = TweenTest;

// Three points that do not lie on one line, with bends in y and z as well as x.
const Vector3 kA(0, 0, 0), kB(4, 0, 2), kC(8, 3, 0);

// The curve needs one extra control before the first point and one after the last. An open path
// mirrors the neighbour through the end: for "bent", 2 * kA - kB = (-4, 0, -2) in front and 2 * kC
// - kB = (12, 6, -2) behind. When the first and last points are equal, the extras are the
// neighbours round the loop instead: kC before and kB after.
TEST_F(TweenPathsTest, ControlPointsMirrorTheEndsOrCloseTheLoop) {
  struct Case {
    const char* what;
    Points path, controls;
  };
  const Case cases[] = {
      {"straight", {{0, 0, 0}, {10, 0, 0}}, {{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}}},
      {"bent", {kA, kB, kC}, {Vector3(-4, 0, -2), kA, kB, kC, Vector3(12, 6, -2)}},
      {"closed", {kA, kB, kC, kA}, {kC, kA, kB, kC, kA, kB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HashtableTween::SplineControlPoints(c.path), c.controls);
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TweenPathsTest, TheCurveRunsThroughEveryPointFromTheFirstToTheLast) {
  const Points straight{{0, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(HashtableTween::PathPoint(straight, 0.5f), Vector3(5, 0, 0));
  EXPECT_NEAR(HashtableTween::MeasurePath(straight), 10.0f, 1e-4f);
  // Beyond either end the end section runs on.
  EXPECT_EQ(HashtableTween::PathPoint(straight, -0.25f), Vector3(-2.5f, 0, 0));
  EXPECT_EQ(HashtableTween::PathPoint(straight, 1.25f), Vector3(12.5f, 0, 0));

  const Points bent{kA, kB, kC, Vector3(9, -1, 7)};
  const Points controls = HashtableTween::SplineControlPoints(bent);
  // Four points make three sections with equal shares of the parameter, whatever their lengths, so
  // i / 3 lands on point i: 1/3 gives kB and 2/3 gives kC. SplinePoint takes the list already
  // extended by its end controls and must agree.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(HashtableTween::PathPoint(bent, static_cast<float>(i) / 3), bent[i], 1e-5f));
    EXPECT_TRUE(Near(HashtableTween::SplinePoint(controls, static_cast<float>(i) / 3), bent[i], 1e-5f));
  }
  // Compared one float at a time, without the tolerance of the loop, so parameter 1 has to give
  // the last point itself.
  const Vector3 last = HashtableTween::PathPoint(bent, 1);
  EXPECT_EQ(last.x, 9.0f);
  EXPECT_EQ(last.y, -1.0f);
  EXPECT_EQ(last.z, 7.0f);
  // Longer than the chords between the points, as a curve through them is.
  float chords = 0;
  // The chords are about 4.47, 5.39 and 8.12, together 17.98, so the measured length must fall
  // between that and about 21.6.
  for (int i = 0; i < 3; ++i) chords += Vector3::Distance(bent[i], bent[i + 1]);
  EXPECT_GT(HashtableTween::MeasurePath(bent), chords);
  EXPECT_LT(HashtableTween::MeasurePath(bent), chords * 1.2f);
}

TEST_F(TweenPathsTest, ATransformPathIsReadWhereItsTransformsAreAtTheCall) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  second->transform()->SetPosition(Vector3(10, 0, 0));
  // The list refers to transforms instead of holding positions, so moving `second` changes the
  // next answer without building the path again.
  const std::vector<Ref<Transform>> path{first->transform(), second->transform()};
  EXPECT_EQ(HashtableTween::PathPoint(path, 0.5f), Vector3(5, 0, 0));
  second->transform()->SetPosition(Vector3(0, 0, 20));
  EXPECT_EQ(HashtableTween::PathPoint(path, 0.5f), Vector3(0, 0, 10));
  EXPECT_NEAR(HashtableTween::MeasurePath(path), 20.0f, 1e-4f);

  GameObject* placed = GameObject::Create("Placed");
  HashtableTween::PlaceOnPath(placed, path, 0.25f);
  EXPECT_EQ(placed->transform()->position(), Vector3(0, 0, 5));
  HashtableTween::PlaceOnPath(placed->transform(), Points{{0, 0, 0}, {0, 8, 0}}, 0.5f);
  EXPECT_EQ(placed->transform()->position(), Vector3(0, 4, 0));
}

TEST_F(TweenPathsTest, FewerThanTwoPointsWriteOneErrorLineAndAnswerNothing) {
  GameObject* placed = GameObject::Create("Placed");
  placed->transform()->SetPosition(Vector3(1, 2, 3));
  const Points one{{5, 5, 5}};
  const Points none;
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // SplinePoint works on control points, where two path points already make four, so its three are
  // one too few. The other cases pass a path of one point or none.
  const Case cases[] = {
      {"control points", [&] { EXPECT_TRUE(HashtableTween::SplineControlPoints(one).empty()); }},
      {"curve point", [&] { EXPECT_EQ(HashtableTween::SplinePoint(Points{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 0.5f), Vector3::zero()); }},
      {"length", [&] { EXPECT_EQ(HashtableTween::MeasurePath(one), 0.0f); }},
      {"point", [&] { EXPECT_EQ(HashtableTween::PathPoint(none, 0.5f), Vector3::zero()); }},
      {"placing", [&] { HashtableTween::PlaceOnPath(placed, one, 0.5f); }},
      {"path sketch", [&] { HashtableTween::SketchPathWith(one, HashtableTween::kSketchGizmo, Color::red()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before the call so that the count of one belongs to this case alone.
    log.Clear();
    c.call();
    EXPECT_EQ(log.ErrorCount(), 1);
  }
  // A short path leaves the object where it stood, not at the zero vector that PathPoint answers.
  EXPECT_EQ(placed->transform()->position(), Vector3(1, 2, 3));
  EXPECT_TRUE(LineRecord::Lines().empty());
}

TEST_F(TweenPathsTest, SketchesDrawGizmoLinesBetweenThePointsOrAlongTheCurve) {
  const Points path{kA, kB, kC};
  HashtableTween::SketchSegments(path, Color::red());
  // Held by reference: the size check after the next sketch relies on seeing the new lines through
  // it.
  const std::vector<DrawnLine>& lines = LineRecord::Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].source, engine::LineSource::Gizmo);
  EXPECT_EQ(lines[0].start, kA);
  EXPECT_EQ(lines[0].end, kB);
  EXPECT_EQ(lines[1].start, kB);
  EXPECT_EQ(lines[1].end, kC);
  EXPECT_EQ(lines[1].color, Color::red());

  // Along the curve, 20 lines per point, each drawn from its far end back to its near one; the
  // default colour is white.
  HashtableTween::SketchPathGizmo(path);
  ASSERT_EQ(lines.size(), 2u + 60u);
  // lines[0] and lines[1] are the straight segments, so curve line k sits at index 1 + k: k = 1 is
  // lines[2] and runs from parameter 1/60 back to 0, k = 60 is lines[61] and starts at parameter
  // 1.
  for (size_t k = 1; k <= 60; ++k) {
    const DrawnLine& line = lines[1 + k];
    EXPECT_EQ(line.end, HashtableTween::PathPoint(path, static_cast<float>(k - 1) / 60)) << k;
    EXPECT_EQ(line.start, HashtableTween::PathPoint(path, static_cast<float>(k) / 60)) << k;
    EXPECT_EQ(line.color, Color::white());
  }
  EXPECT_EQ(lines.back().start, kC);

  // Transforms stand for where they are.
  GameObject* at = GameObject::Create("At");
  at->transform()->SetPosition(Vector3(0, 9, 0));
  // One transform listed twice gives two points at the same place, which still draws a line, of
  // length zero.
  HashtableTween::SketchSegments(std::vector<Ref<Transform>>{at->transform(), at->transform()});
  EXPECT_EQ(lines.back().start, Vector3(0, 9, 0));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TweenPathsTest, OnePointOrNoneDrawsNothingAndHandlesOnlyWriteErrorLines) {
  engine::Gizmos::SetColor(Color::green());
  // For straight segments a single point is no error, there is just no pair to join;
  // SketchPathWith does write an error line for one point.
  HashtableTween::SketchSegments(Points{kA}, Color::red());
  EXPECT_TRUE(LineRecord::Lines().empty());
  EXPECT_EQ(log.ErrorCount(), 0);
  // An empty list does nothing at all, not even set the colour.
  engine::Gizmos::SetColor(Color::green());
  using Sketch = void (*)(std::span<const Vector3>, const Color&);
  // The pointer type picks the overloads that take points over those that take transforms. A call
  // through a pointer has no default colour, so red is passed, and it would replace the green if
  // an empty list got as far as setting it.
  const Sketch sketches[] = {&HashtableTween::SketchSegments, &HashtableTween::SketchPath,
                             &HashtableTween::SketchPathHandle};
  for (Sketch sketch : sketches) sketch(Points{}, Color::red());
  EXPECT_EQ(engine::Gizmos::color(), Color::green());
  EXPECT_EQ(log.ErrorCount(), 0);

  // Handles write one error line per line of the sketch: 3 points times 20 along the curve, then 2
  // for the straight segments. The clear in between keeps the two counts apart.
  HashtableTween::SketchPathHandle(Points{kA, kB, kC});
  EXPECT_EQ(log.ErrorCount(), 60);
  log.Clear();
  HashtableTween::SketchSegmentsHandle(Points{kA, kB, kC});
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(LineRecord::Lines().empty());
}

}  // namespace
}  // namespace tween_test
