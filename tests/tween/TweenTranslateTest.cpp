/*
 * Moves objects to a point, by an amount or along a path, and checks where they stand after a
 * counted number of frames. A frame is a quarter second and the first step is at time 0, so a
 * one-second move ends in the fifth frame. Some results are fixed at the call, such as the jump of
 * a "from" move; durations and path control points are read after one step, when the tween has
 * begun. Tests that look at positions part way use a linear ease, so that a share of the time is
 * the same share of the distance.
 */
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tween/TweenProbe.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Application;
using engine::Array;
using engine::GameObject;
using engine::Hashtable;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using tween::HashtableTween;
using Points = std::vector<Vector3>;

using TweenTranslateTest = TweenTest;

// Makes a plain object without a probe, since these tests look at positions and not at calls.
GameObject* At(const Vector3& position) {
  auto* object = GameObject::Create("Mover");
  object->transform()->SetPosition(position);
  return object;
}

TEST_F(TweenTranslateTest, TowardsAPointIsHalfWayAtHalfTimeAndExactlyThereAtTheEnd) {
  GameObject* object = At(Vector3::zero());
  HashtableTween::TranslateTowards(object, Linear(HashtableTween::PairsToTable("position", Vector3(3, 0, 0), "time", 1)));
  Application::StepFrames(3);  // the steps at 0, 0.25 and 0.5
  EXPECT_TRUE(Near(object->transform()->position(), Vector3(1.5f, 0, 0), 1e-5f));
  // Two more frames bring the steps to 0.75 and 1. By the end of that frame the component and its
  // registry entry are gone as well.
  Application::StepFrames(2);
  EXPECT_EQ(object->transform()->position().x, 3.0f);
  EXPECT_EQ(TweenOf(object), nullptr);
  EXPECT_EQ(Registered(), 0);
}

TEST_F(TweenTranslateTest, AMovingTransformIsReachedWhereItWasAtTheCall) {
  GameObject* goal = At(Vector3(0, 4, 0));
  GameObject* object = At(Vector3::zero());
  HashtableTween::TranslateTowards(object, HashtableTween::PairsToTable("position", goal->transform(), "time", 1));
  // The goal moves after the call but before any frame has run, so reading its position at the
  // first step would already be too late.
  goal->transform()->SetPosition(Vector3(9, 9, 9));
  Application::StepFrames(5);
  EXPECT_EQ(object->transform()->position(), Vector3(0, 4, 0));
}

TEST_F(TweenTranslateTest, SpeedSetsTheDurationWhateverTimeSays) {
  struct Case {
    const char* what;
    // The entry points share one signature, which lets a row choose its function through a plain
    // pointer.
    void (*entry)(GameObject*, Hashtable);
    Hashtable table;
    float duration;
  };
  const Case cases[] = {
      {"towards", &HashtableTween::TranslateTowards, HashtableTween::PairsToTable("position", Vector3(0, 0, 6)), 3},
      {"offset", &HashtableTween::TranslateOffset, HashtableTween::PairsToTable("amount", Vector3(6, 0, 0)), 3},
      {"by components", &HashtableTween::TranslateBy, HashtableTween::PairsToTable("y", -6), 3},
      // Measured on the control points, mirrored ends included: 30 units, not 10.
      {"path", &HashtableTween::TranslateTowards,
       HashtableTween::PairsToTable("path", Array<Vector3>{{0, 0, 0}, {10, 0, 0}}), 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = At(Vector3::zero());
    Hashtable t = c.table;
    t.Set("speed", 2);
    // A time of 7 is given on purpose. If it won over speed, each of the durations below would be
    // wrong.
    t.Set("time", 7);
    c.entry(object, t);
    // The duration is worked out when the tween begins, so one frame must run before it can be
    // read.
    Application::Step();
    // Duration is distance over speed: 6 units at speed 2 take 3 seconds, and an offset of -6
    // counts by its length. The path from 0 to 10 gets mirrored control points at -10 and 20, so
    // 30 units at speed 2 take 15 seconds.
    EXPECT_NEAR(TweenOf(object)->duration, c.duration, 1e-4f);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTranslateTest, LocalSpaceMovesAChildToItsLocalPosition) {
  GameObject* parent = At(Vector3(5, 0, 0));
  // The parent is shifted and turned so that local and world positions differ: local (1, 2, 3) is
  // world (8, 2, -1). Mixing up the two spaces would fail the check.
  parent->transform()->SetEulerAngles(Vector3(0, 90, 0));
  GameObject* child = GameObject::Create("Picture");
  // False keeps the local values instead of the world position, so the child starts at the
  // parent's origin.
  child->transform()->SetParent(parent->transform(), false);
  HashtableTween::TranslateTowards(
      child, HashtableTween::PairsToTable("position", Vector3(1, 2, 3), "localspace", true, "time", 1));
  Application::StepFrames(5);
  EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(parent->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(TweenTranslateTest, FromJumpsAtTheCallAndComesBackAfterItsDelay) {
  GameObject* object = At(Vector3::zero());
  HashtableTween::TranslateFrom(object, HashtableTween::PairsToTable("position", Vector3(0, 5, 0), "time", 1, "delay", 1));
  // The jump does not wait for the delay; only the way back does.
  EXPECT_EQ(object->transform()->position(), Vector3(0, 5, 0));
  // These four frames reach 0.75 seconds, still within the delay, so the object must not have
  // begun to return.
  Application::StepFrames(4);
  EXPECT_EQ(object->transform()->position(), Vector3(0, 5, 0));
  // Ten frames in all are enough for one second of delay and one second of movement.
  Application::StepFrames(6);
  EXPECT_EQ(TweenOf(object), nullptr);
  EXPECT_EQ(object->transform()->position(), Vector3::zero());

  // Along a path: from its first point back to where the object stood, the last point added.
  GameObject* walker = At(Vector3(0, 0, 8));
  HashtableTween::TranslateFrom(walker, HashtableTween::PairsToTable("path", Array<Vector3>{{4, 0, 0}, {4, 0, 4}}));
  EXPECT_EQ(walker->transform()->position(), Vector3(4, 0, 0));
  // Two points were given and the walker's old position was appended during the call, which makes
  // three. The length is read before any frame has run.
  EXPECT_EQ(TweenOf(walker)->args.Get<Array<Vector3>>("path").Length(), 3);
  Application::StepFrames(5);
  EXPECT_EQ(walker->transform()->position(), Vector3(0, 0, 8));
}

TEST_F(TweenTranslateTest, OffsetAndByMoveAlongTheAxesOfTheirSpace) {
  struct Case {
    const char* what;
    void (*entry)(GameObject*, Hashtable);
    Hashtable table;
    Vector3 end;
  };
  const Case cases[] = {
      {"offset, own axes", &HashtableTween::TranslateOffset, HashtableTween::PairsToTable("amount", Vector3(0, 0, 2)),
       Vector3(3, 0, 0)},
      {"by, own axes", &HashtableTween::TranslateBy, HashtableTween::PairsToTable("amount", Vector3(0, 0, 2)),
       Vector3(3, 0, 0)},
      {"offset, world axes", &HashtableTween::TranslateOffset,
       HashtableTween::PairsToTable("amount", Vector3(0, 0, 2), "space", engine::Space::World), Vector3(1, 0, 2)},
      {"by components", &HashtableTween::TranslateBy, HashtableTween::PairsToTable("z", 2, "x", 1), Vector3(3, 0, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting away from the origin tells an amount added to the position from one taken as a
    // position.
    GameObject* object = At(Vector3(1, 0, 0));
    object->transform()->SetEulerAngles(Vector3(0, 90, 0));  // forward is world x
    // With this turn, local z points along world x and local x along world -z. Moving by z 2 and x
    // 1 from (1, 0, 0) therefore ends at (3, 0, -1), while the world row ends at (1, 0, 2).
    Hashtable t = c.table;
    t.Set("time", 1);
    c.entry(object, Linear(t));
    Application::StepFrames(3);
    // The midpoint between start and end: for the first row (1, 0, 0) and (3, 0, 0) give (2, 0,
    // 0). It holds because the ease is linear.
    EXPECT_TRUE(Near(object->transform()->position(), (Vector3(1, 0, 0) + c.end) * 0.5f, 1e-5f));
    Application::StepFrames(2);
    EXPECT_EQ(object->transform()->position(), c.end);
    EXPECT_EQ(TweenOf(object), nullptr);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTranslateTest, APathStartsFromTheObjectUnlessToldToStartOnIt) {
  struct Case {
    const char* what;
    // Two flags are needed because leaving the key out and setting it to false are different
    // cases; only an explicit false skips the walk to the path.
    bool setStart, startAtPath;
    Vector3 afterFirstStep;
  };
  const Case cases[] = {
      {"absent", false, false, Vector3(0, 0, -5)},
      {"true", true, true, Vector3(0, 0, -5)},
      {"false", true, false, Vector3(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = At(Vector3(0, 0, -5));
    Hashtable t = HashtableTween::PairsToTable("path", Array<Vector3>{{0, 0, 0}, {0, 0, 5}}, "time", 1);
    if (c.setStart) t.Set("startatpath", c.startAtPath);
    HashtableTween::TranslateTowards(object, Linear(t));
    // The first step is at time 0, so it puts the object on the start of the curve and shows which
    // point that is.
    Application::Step();
    EXPECT_EQ(object->transform()->position(), c.afterFirstStep);
    // A path that is not closed gets one extra control point at either end. The two given points
    // make 4, and the object's own position in front of them makes 5.
    const size_t controls = c.afterFirstStep == Vector3::zero() ? 4 : 5;
    EXPECT_EQ(TweenOf(object)->vector3Values.size(), controls);
    Application::StepFrames(4);
    EXPECT_EQ(object->transform()->position(), Vector3(0, 0, 5));
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTranslateTest, AClosedPathJoinsSmoothlyAndEndsWhereItBegan) {
  const Vector3 a(0, 0, 0), b(4, 0, 4), c(8, 0, 0);
  GameObject* object = At(a);
  // The object already stands on the first point, so no start point is added and the path stays
  // closed.
  HashtableTween::TranslateTowards(object, Linear(HashtableTween::PairsToTable("path", Array<Vector3>{a, b, c, a}, "time", 1)));
  Application::Step();
  // On a closed path the extra controls are the neighbours across the join, c before the first
  // point and b after the last, instead of mirrored points. The curve thus passes through a in the
  // same direction at both ends.
  EXPECT_EQ(TweenOf(object)->vector3Values, (Points{c, a, b, c, a, b}));
  Application::StepFrames(4);
  EXPECT_EQ(object->transform()->position(), a);
}

TEST_F(TweenTranslateTest, APathOfOnePointOrNoneIsRefusedAndTheObjectStays) {
  // The object stands away from the single point, and its own position does not count as a second
  // one: a path needs two points of its own.
  for (const Array<Vector3>& path : {Array<Vector3>{{3, 0, 0}}, Array<Vector3>{}}) {
    SCOPED_TRACE(path.Length());
    log.Clear();
    GameObject* object = At(Vector3(1, 1, 1));
    HashtableTween::TranslateTowards(object, HashtableTween::PairsToTable("path", path, "time", 1));
    Application::StepFrames(5);
    // One error for five frames: the tween is retired when it is refused and does not try again.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("'path'"));
    EXPECT_EQ(object->transform()->position(), Vector3(1, 1, 1));
    EXPECT_EQ(TweenOf(object), nullptr);
    EXPECT_EQ(Registered(), 0);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTranslateTest, AlignedWithItsPathATweenAimsAheadAndAtTheEndPointAtLast) {
  struct Case {
    const char* what;
    bool setAhead;
    float ahead;
  };
  const Case cases[] = {{"default look-ahead", false, 0.05f}, {"look-ahead 0.2", true, 0.2f}};
  const Array<Vector3> path{{0, 0, 0}, {5, 0, 5}, {10, 0, 0}, {15, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = At(Vector3::zero());
    // With 2.5 seconds, a quarter-second frame advances the percentage by 0.1, which gives the
    // loop below evenly spaced samples.
    Hashtable t = HashtableTween::PairsToTable("path", path, "time", 2.5f, "alignwithpath", true);
    if (c.setAhead) t.Set("aheadfraction", c.ahead);
    HashtableTween::TranslateTowards(object, Linear(t));
    Application::Step();
    HashtableTween* tween = TweenOf(object);
    // Steps at 0, 0.1, ... 0.9: each faces the curve at its percentage plus the look-ahead.
    for (int k = 1; k < 10; ++k) {
      // Read before the frame runs, because the frame uses this percentage for its aim and then
      // moves it on. Reading it afterwards would compare with the wrong point.
      const float p = tween->percentage;
      Application::Step();
      SCOPED_TRACE(p);
      const Vector3 aim = tween->args.Get<Vector3>("aimtarget");
      // The aim point is written back into the tween's table at each step. The sum is capped at 1,
      // so 0.9 plus 0.2 asks for the end of the curve and not for a point beyond it.
      EXPECT_TRUE(Near(aim, tween->spline.PointAt(std::min(1.0f, p + c.ahead)), 1e-4f));
      // With a look-ahead of 0.2 this holds from 0.8 on. With 0.05 it would take 0.95, which the
      // sampled percentages do not reach. The small margin allows for rounding in the summed frame
      // times.
      if (p >= 1 - c.ahead - 1e-4f) {
        EXPECT_EQ(aim, Vector3(15, 0, 5));
      }
      // A fixed sample that does not depend on the formula above: at 0.5 with 0.2 ahead, the aim
      // is the curve at 0.7.
      if (c.setAhead && std::abs(p - 0.5f) < 1e-4f) {
        EXPECT_TRUE(Near(aim, tween->spline.PointAt(0.7f), 1e-4f));
      }
    }
    // The late update has turned the object toward where it goes, to its right on the last leg.
    EXPECT_GT(object->transform()->forward().x, 0.5f);
    GameObject::DestroyImmediate(object);
  }

  // A straight move aims at its end.
  GameObject* object = At(Vector3::zero());
  HashtableTween::TranslateTowards(object, HashtableTween::PairsToTable("position", Vector3(-5, 0, 0), "alignwithpath", true));
  Application::Step();
  // No curve is involved here, so the aim is the destination from the first step on, with no
  // look-ahead.
  EXPECT_EQ(TweenOf(object)->args.Get<Vector3>("aimtarget"), Vector3(-5, 0, 0));
}

TEST_F(TweenTranslateTest, ABodyIsMovedByThePhysicsStepAndItsTransformWaitsForIt) {
  engine::Time::SetFixedDeltaTime(0.25f);  // one fixed step a frame
  struct Case {
    const char* what;
    void (*entry)(GameObject*, Hashtable);
    Hashtable table;
  };
  const Case cases[] = {
      {"towards", &HashtableTween::TranslateTowards, HashtableTween::PairsToTable("position", Vector3(4, 0, 0))},
      {"offset", &HashtableTween::TranslateOffset, HashtableTween::PairsToTable("amount", Vector3(4, 0, 0), "space", engine::Space::World)},
      {"path", &HashtableTween::TranslateTowards, HashtableTween::PairsToTable("path", Array<Vector3>{{0, 0, 0}, {4, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = At(Vector3::zero());
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Kinematic and free of gravity, the body moves only where the tween sends it, so the
    // positions can be predicted.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    Hashtable t = c.table;
    t.Set("time", 1);
    c.entry(object, Linear(t));
    auto* recorder = object->AddComponent<FixedStepRecorder>();
    std::vector<Vector3> afterFrames;
    for (int i = 0; i < 6; ++i) {
      Application::Step();
      afterFrames.push_back(object->transform()->position());
    }
    // Six frames must have given six fixed steps, one each; otherwise the two lists could not be
    // compared by index.
    ASSERT_EQ(recorder->positions.size(), 6u);
    // Frame 0 has no earlier frame to compare with, so the loop starts at 1.
    for (int frame = 1; frame < 4; ++frame) {
      SCOPED_TRACE(frame);
      // During the fixed step the transform still shows the last frame's position, and the move
      // appears only afterwards. In frame 2 the recorder sees x = 1 and the frame ends at x = 2,
      // as 4 units in one second make 1 unit a frame.
      EXPECT_TRUE(Near(recorder->positions[frame], afterFrames[frame - 1], 1e-5f));
      EXPECT_TRUE(Near(afterFrames[frame], Vector3(static_cast<float>(frame), 0, 0), 1e-4f));
    }
    EXPECT_TRUE(Near(afterFrames.back(), Vector3(4, 0, 0), 1e-4f));
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTranslateTest, PrimingFinishesWithoutMovingTheObject) {
  GameObject* object = At(Vector3(1, 2, 3));
  object->transform()->SetEulerAngles(Vector3(0, 40, 0));
  // Priming enlists a real tween on the object, which has to run out within a few frames and leave
  // no trace in position or registry.
  HashtableTween::Prime(object);
  EXPECT_EQ(Registered(), 1);
  Application::StepFrames(3);
  EXPECT_EQ(object->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(TweenOf(object), nullptr);
  EXPECT_EQ(Registered(), 0);
}

TEST_F(TweenTranslateTest, AValueOfTheWrongTypeIsAnInvalidCastThatRetiresTheTween) {
  GameObject* object = At(Vector3::zero());
  // A "from" move reads its path during the call in order to jump, so the exception reaches the
  // caller and nothing stays enlisted.
  EXPECT_THROW(HashtableTween::TranslateFrom(object, HashtableTween::PairsToTable("path", 3)), engine::InvalidCastException);
  EXPECT_EQ(Registered(), 0);

  struct Case {
    const char* what;
    Hashtable table;
  };
  const Case cases[] = {
      {"path read at begin", HashtableTween::PairsToTable("path", std::string("along the wall"))},
      {"look-ahead read each step",
       HashtableTween::PairsToTable("path", Array<Vector3>{{0, 0, 0}, {0, 0, 4}}, "alignwithpath", true, "aheadfraction",
                                    std::string("a little"))},
      {"a component", HashtableTween::PairsToTable("x", true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    // The "towards" move lets the call through; the bad value is met while frames are stepped,
    // where it is logged instead of thrown at the test.
    HashtableTween::TranslateTowards(object, c.table);
    Application::StepFrames(6);
    // The look-ahead would be read at each step, but the first failure retires the tween, so six
    // frames still log one error.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(TweenOf(object), nullptr);
    EXPECT_EQ(Registered(), 0);
    // The rows share one object, so each must leave it at the origin with no tween on it for the
    // next.
    EXPECT_EQ(object->transform()->position(), Vector3::zero());
  }
}

}  // namespace
}  // namespace tween_test
