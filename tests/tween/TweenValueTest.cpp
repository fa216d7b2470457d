/*
 * Checks tweens that animate a plain value and hand it to a callback on a probe object, which
 * records each update with its value and frame. Most cases build their table with a shared helper,
 * start the tween and step the application in quarter-second frames. They then read the tween
 * while it runs, or the probe's records. Unusable tables must be turned down within the call,
 * leaving an error line and no tween.
 */
#include "engine/core/Application.h"
#include "tween/TweenProbe.h"

#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::Hashtable;
using engine::Rect;
using engine::Value;
using engine::Vector2;
using engine::Vector3;
using tween::HashtableTween;
using tween::TweenEaseKind;

class TweenValueTest : public TweenTest {
 protected:
  // Gives no ease, so the run is linear unless a test sets one on the returned table.
  static Hashtable Table(Value from, Value to, float time) {
    return HashtableTween::PairsToTable("from", from, "to", to, "time", time, "updatecall", TweenProbe::kUpdate);
  }
};

TEST_F(TweenValueTest, WholeNumbersRunAsAScalarAndNoEaseMeansLinear) {
  GameObject* probe = MakeProbe();
  HashtableTween::AnimateValue(probe, HashtableTween::PairsToTable("from", 0, "to", 10, "time", 1, "updatecall",
                                                                   TweenProbe::kUpdate));
  HashtableTween* tween = TweenOf(probe);
  ASSERT_NE(tween, nullptr);
  // Mode and ease are already settled when the call returns, before any frame has run.
  EXPECT_EQ(tween->mode, "scalar");
  EXPECT_EQ(tween->easeKind, TweenEaseKind::Linear);
  Application::StepFrames(3);
  // The whole-number ends must not make the steps whole as well: a quarter of the way from 0 to 10
  // is handed on as 2.5.
  EXPECT_EQ(ProbeOf(probe)->Script(), (std::vector<std::string>{"update 0", "update 2.5", "update 5"}));
}

// For scalars, pairs and triples the duration is the distance between the ends divided by the
// speed. The pair (6, 8) lies 10 from the origin, so at speed 5 it takes 2 seconds, and a scalar
// running down from 10 to 0 counts the same distance. Rectangles and colours ignore the speed and
// keep the given time of 7.
TEST_F(TweenValueTest, SpeedSetsTheDurationOfScalarsPairsAndTriplesOnly) {
  struct Case {
    const char* what;
    Value from, to;
    float duration;
  };
  const Case cases[] = {
      {"scalar", 0.0f, 10.0f, 2},
      {"scalar running down", 10.0f, 0.0f, 2},
      {"pair", Vector2(0, 0), Vector2(6, 8), 2},
      {"triple", Vector3(0, 0, 0), Vector3(0, 6, 8), 2},
      {"rectangle", Rect(0, 0, 1, 1), Rect(10, 10, 20, 20), 7},
      {"colour", Color::black(), Color::white(), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* probe = MakeProbe();
    Hashtable t = Table(c.from, c.to, 7);
    t.Set("speed", 5);
    HashtableTween::AnimateValue(probe, t);
    Application::Step();
    EXPECT_FLOAT_EQ(TweenOf(probe)->duration, c.duration);
    GameObject::DestroyImmediate(probe);
  }
}

TEST_F(TweenValueTest, OneUpdateAFrameAndOneMoreAtTheEndWithExactlyTheEndValue) {
  struct Case {
    const char* what;
    Value from, to;
  };
  const Case cases[] = {
      {"scalar", 0.0f, 10.0f},
      {"pair", Vector2(0, 0), Vector2(10, 20)},
      {"triple", Vector3(0, 0, 0), Vector3(10, 20, 30)},
      {"colour", Color::clear(), Color(1, 0.5f, 0.25f, 1)},
      {"rectangle", Rect(0, 0, 10, 10), Rect(10, 10, 20, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* probe = MakeProbe();
    Hashtable t = Table(c.from, c.to, 1);
    // This curve stops a thousandth short of its end; the end value is handed on exactly all the same.
    t.Set("ease", TweenEaseKind::ExpoOut);
    HashtableTween::AnimateValue(probe, t);
    // Taken before stepping, so it names the very next frame, in which the first update is
    // expected.
    const int firstFrame = engine::Time::frameCount() + 1;
    // Runs past the end on purpose: five updates are due, at 0, 0.25, 0.5 and 0.75 and at the end,
    // and the remaining frames show that no further one follows.
    Application::StepFrames(8);

    const auto updates = ProbeOf(probe)->Of("update");
    ASSERT_EQ(updates.size(), 5u);
    for (size_t i = 0; i < updates.size(); ++i) EXPECT_EQ(updates[i]->frame, firstFrame + static_cast<int>(i));
    // The first update hands on the start value itself, before any progress has been made.
    EXPECT_TRUE(updates.front()->value.Equals(c.from));
    EXPECT_TRUE(updates.back()->value.Equals(c.to)) << updates.back()->value.ToString();
    EXPECT_EQ(Registered(), 0);
    GameObject::DestroyImmediate(probe);
  }
}

TEST_F(TweenValueTest, ARectangleHalfWayHandsOnTheRectangleHalfWay) {
  GameObject* probe = MakeProbe();
  HashtableTween::AnimateValue(probe, Table(Rect(0, 0, 10, 10), Rect(10, 10, 20, 20), 1));
  Application::StepFrames(3);
  const auto updates = ProbeOf(probe)->Of("update");
  ASSERT_EQ(updates.size(), 3u);
  // Each of the four numbers is blended on its own, so 10 and 20 in the last two places give 15.
  EXPECT_EQ(updates[2]->value.As<Rect>(), Rect(5, 5, 15, 15));
}

// A table is refused if an end or the callback is missing, if its ends are of a type that cannot
// be animated, or if the two ends differ in type.
TEST_F(TweenValueTest, AnIncompleteOrUnusableTableStartsNothing) {
  struct Case {
    const char* what;
    Hashtable table;
  };
  const Case cases[] = {
      {"no updatecall", HashtableTween::PairsToTable("from", 0, "to", 1)},
      {"no from", HashtableTween::PairsToTable("to", 1, "updatecall", TweenProbe::kUpdate)},
      {"no to", HashtableTween::PairsToTable("from", 0, "updatecall", TweenProbe::kUpdate)},
      {"a text", Table(std::string("dark"), std::string("light"), 1)},
      {"a quaternion", Table(engine::Quaternion::identity(), engine::Quaternion::identity(), 1)},
      {"ends of two types", Table(0.0f, Vector2(1, 1), 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that the count of one below belongs to this table alone.
    log.Clear();
    GameObject* probe = MakeProbe();
    HashtableTween::AnimateValue(probe, c.table);
    EXPECT_EQ(log.ErrorCount(), 1);
    // Checked without running a frame: the refusal happens in the call, and nothing stays attached
    // or registered.
    EXPECT_EQ(TweenOf(probe), nullptr);
    EXPECT_EQ(Registered(), 0);
    GameObject::DestroyImmediate(probe);
  }
}

}  // namespace
}  // namespace tween_test
