/*
 * Runs scale tweens from the call to their end and checks the local scale on the way and after the
 * last step. A test makes an object with a known scale, starts a tween on it from a table, and
 * steps quarter-second frames. The first step starts the tween without moving it on, so a
 * one-second tween is halfway after three steps and finished, with its component gone, after five.
 */
#include "engine/core/Application.h"
#include "tween/TweenProbe.h"

namespace tween_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Hashtable;
using engine::Vector3;
using tween::HashtableTween;
using tween::TweenEaseKind;

using TweenResizeTest = TweenTest;

GameObject* Sized(const Vector3& scale) {
  auto* object = GameObject::Create("Sized");
  object->transform()->SetLocalScale(scale);
  return object;
}

TEST_F(TweenResizeTest, EachModeEndsOnItsScale) {
  // With `false` the model keeps its local scale under a parent ten times as large. The two scales
  // therefore differ, and the case that aims at this transform can tell that the local one is
  // read.
  GameObject* model = Sized(Vector3(3, 0.5f, 2));
  GameObject* parent = Sized(Vector3(10, 10, 10));
  model->transform()->SetParent(parent->transform(), false);
  struct Case {
    const char* what;
    void (*entry)(GameObject*, Hashtable);
    Hashtable table;
    Vector3 start, end;
  };
  // "By" multiplies and "offset" adds: a y of 3 by 0.5 ends at 1.5, while an x of 1 offset by -0.5
  // ends at 0.5. A component that the table does not name keeps its starting value.
  const Case cases[] = {
      {"towards", &HashtableTween::ResizeTowards, HashtableTween::PairsToTable("scale", Vector3(2, 2, 2)),
       Vector3(1, 1, 1), Vector3(2, 2, 2)},
      {"towards by component", &HashtableTween::ResizeTowards, HashtableTween::PairsToTable("z", 5), Vector3(1, 1, 1),
       Vector3(1, 1, 5)},
      {"towards a transform's local scale", &HashtableTween::ResizeTowards,
       HashtableTween::PairsToTable("scale", model->transform()), Vector3(1, 1, 1), Vector3(3, 0.5f, 2)},
      {"by", &HashtableTween::ResizeBy, HashtableTween::PairsToTable("amount", Vector3(2, 2, 2)), Vector3(1, 3, 1),
       Vector3(2, 6, 2)},
      {"by one component", &HashtableTween::ResizeBy, HashtableTween::PairsToTable("y", 0.5f), Vector3(1, 3, 1),
       Vector3(1, 1.5f, 1)},
      {"offset", &HashtableTween::ResizeOffset, HashtableTween::PairsToTable("amount", Vector3(1, 0, 0)),
       Vector3(1, 1, 1), Vector3(2, 1, 1)},
      {"offset by one component", &HashtableTween::ResizeOffset, HashtableTween::PairsToTable("x", -0.5f),
       Vector3(1, 1, 1), Vector3(0.5f, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = Sized(c.start);
    Hashtable t = c.table;
    t.Set("time", 1);
    c.entry(object, Linear(t));
    // Three steps make 0.25 * (3 - 1) = 0.5 seconds, where the linear ease is at the middle of
    // start and end. Two more reach the full second.
    Application::StepFrames(3);
    EXPECT_TRUE(Near(object->transform()->localScale(), (c.start + c.end) * 0.5f, 1e-5f));
    Application::StepFrames(2);
    EXPECT_EQ(object->transform()->localScale(), c.end);
    EXPECT_EQ(TweenOf(object), nullptr);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenResizeTest, SpeedSetsTheDurationWhateverTimeSays) {
  GameObject* object = Sized(Vector3(1, 1, 1));
  // The scale has 3 units to go, from z = 1 to z = 4, so a speed of 1 gives 3 seconds and the 7 is
  // ignored.
  HashtableTween::ResizeTowards(object, HashtableTween::PairsToTable("scale", Vector3(1, 1, 4), "speed", 1, "time", 7));
  Application::Step();
  EXPECT_FLOAT_EQ(TweenOf(object)->duration, 3);
}

TEST_F(TweenResizeTest, FromTakesTheScaleAtTheCallAndReturns) {
  GameObject* object = Sized(Vector3(1, 1, 1));
  // The object jumps to the given scale during the call, before the delay has run, and the tween
  // then leads back to the scale it had. Delay and tween take eight quarter-second frames
  // together, so ten steps in all are enough.
  HashtableTween::ResizeFrom(object, HashtableTween::PairsToTable("scale", Vector3(0, 0, 0), "time", 1, "delay", 1));
  EXPECT_EQ(object->transform()->localScale(), Vector3::zero());
  Application::StepFrames(4);
  EXPECT_EQ(object->transform()->localScale(), Vector3::zero());
  Application::StepFrames(6);
  EXPECT_EQ(object->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(TweenOf(object), nullptr);
}

TEST_F(TweenResizeTest, TheLastStepLandsExactlyWhereTheCurveWouldNot) {
  for (TweenEaseKind ease : {TweenEaseKind::BounceOut, TweenEaseKind::ElasticOut, TweenEaseKind::ElasticIn}) {
    SCOPED_TRACE(static_cast<int>(ease));
    GameObject* object = Sized(Vector3(1, 1, 1));
    Hashtable t = HashtableTween::PairsToTable("scale", Vector3(1.3f, 2.7f, 0.1f), "time", 1);
    t.Set("ease", ease);
    HashtableTween::ResizeTowards(object, t);
    Application::StepFrames(5);
    const Vector3 s = object->transform()->localScale();
    // Plain float comparisons leave no room for a tolerance, so the final step must write the
    // target itself and not a value computed from the ease.
    EXPECT_EQ(s.x, 1.3f);
    EXPECT_EQ(s.y, 2.7f);
    EXPECT_EQ(s.z, 0.1f);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenResizeTest, ANumberOfTheWrongTypeIsAnInvalidCastAndTheScaleStays) {
  GameObject* object = Sized(Vector3(1, 1, 1));
  // ResizeFrom needs the scale at once, so the bad value throws out of the call itself.
  EXPECT_THROW(HashtableTween::ResizeFrom(object, HashtableTween::PairsToTable("x", std::string("wide"))),
               engine::InvalidCastException);
  // A plain number is no vector for `amount`. Here the call returns normally and the failure comes
  // out as a single error line; it does not repeat in later frames, and no tween stays registered.
  HashtableTween::ResizeBy(object, HashtableTween::PairsToTable("amount", 2));
  Application::StepFrames(5);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(object->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(Registered(), 0);
}

}  // namespace
}  // namespace tween_test
