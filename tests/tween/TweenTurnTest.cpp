/*
 * Checks how table-driven tweens turn an object: towards given angles, by an offset or a number of
 * whole turns, and back from given angles. The tests start a turn through a static entry point,
 * advance the application by hand, and compare the rotation or the tween's own state with
 * worked-out values. The expected numbers rest on frames of a quarter second: a one-second turn
 * without delay begins in the first frame, stands half way after the third, and has ended and gone
 * by the sixth. Looped cases destroy their object before the next one starts.
 */
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tween/TweenProbe.h"

#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Hashtable;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using tween::HashtableTween;
using tween::TweenEaseKind;

using TweenTurnTest = TweenTest;

// The end angle is shifted by at most one full turn, and the tween then runs straight to the
// shifted value. From 350 to 10 the difference is -340, so the end becomes 370 and half way is
// 360. From 0 to 900 one shift leaves 540, which is still more than a full turn, so the object
// passes 270 at half time and ends facing 180, the same as 900.
TEST_F(TweenTurnTest, TowardsTakesTheShortWayRoundOnceOnEachAxis) {
  struct Case {
    float from, to;
    float end;      // the end angle after the short-way correction
    float halfway;  // the yaw at half time
  };
  const Case cases[] = {
      {350, 10, 370, 360},  // +20 through 360
      {0, 270, -90, -45},   // -90, not +270
      {0, 540, 180, 90},    // 180
      {0, 900, 540, 270},   // corrected once only: 540
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    GameObject* object = Turned(Vector3(0, c.from, 0));
    HashtableTween::TurnTowards(object, Linear(HashtableTween::PairsToTable("rotation", Vector3(0, c.to, 0), "time", 1)));
    Application::StepFrames(3);
    // The corrected end is read in mid-run, because the tween no longer exists once the last
    // frames have passed. The rotation alone could not tell 370 from 10.
    EXPECT_NEAR(TweenOf(object)->vector3Values[1].y, c.end, 1e-3f);
    EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, c.halfway, 0)), 0.05f);
    Application::StepFrames(3);
    EXPECT_EQ(TweenOf(object), nullptr);
    EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, c.to, 0)), 0.05f);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTurnTest, TowardsATransformTakesItsAnglesAsTheyAreAtTheCall) {
  GameObject* model = Turned(Vector3(0, 60, 0));
  model->transform()->SetLocalScale(Vector3(2, 2, 2));
  GameObject* object = Turned(Vector3(0, 0, 0));
  HashtableTween::TurnTowards(object, HashtableTween::PairsToTable("rotation", model->transform(), "time", 1));
  // Kept in the table, so that a second tween at the transform tells whether it has changed since.
  const Hashtable& args = TweenOf(object)->args;
  // These reads go through a reference into the running tween, so they have to come before the
  // frames that end it.
  EXPECT_EQ(args.Get<Vector3>("scale"), Vector3(2, 2, 2));
  EXPECT_EQ(args.Get<Vector3>("position"), Vector3::zero());
  // Turning the model after the call must not move the goal: the object still ends at 60, not at
  // 120.
  model->transform()->SetEulerAngles(Vector3(0, 120, 0));
  Application::StepFrames(6);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 60, 0)), 0.05f);
}

// An offset is given in degrees, while the amount for TurnBy counts whole turns, so 1 means 360
// degrees and 0.5 means 180. A component that is left out counts as zero.
TEST_F(TweenTurnTest, OffsetsAndWholeTurnsAddUpAboutTheObjectsOwnAxes) {
  struct Case {
    const char* what;
    void (*entry)(GameObject*, Hashtable);
    Hashtable table;
    Vector3 halfway, end;  // turns about the own axes after half the time and at the end
  };
  const Case cases[] = {
      {"offset", &HashtableTween::TurnOffset, HashtableTween::PairsToTable("amount", Vector3(0, 0, 73), "time", 1),
       Vector3(0, 0, 36.5f), Vector3(0, 0, 73)},
      {"offset by components", &HashtableTween::TurnOffset, HashtableTween::PairsToTable("x", -40, "time", 1),
       Vector3(-20, 0, 0), Vector3(-40, 0, 0)},
      {"one whole turn", &HashtableTween::TurnBy, HashtableTween::PairsToTable("amount", Vector3(0, 1, 0), "time", 1),
       Vector3(0, 180, 0), Vector3(0, 0, 0)},
      {"half a turn by component", &HashtableTween::TurnBy, HashtableTween::PairsToTable("y", 0.5f, "time", 1),
       Vector3(0, 90, 0), Vector3(0, 180, 0)},
  };
  // The start is tilted on all three axes, so that turning about the object's own axes and turning
  // about the world's give different results. From an upright start a yaw would look the same
  // either way.
  const Quaternion start = Quaternion::Euler(20, 30, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = GameObject::Create("Turned");
    object->transform()->SetRotation(start);
    c.entry(object, Linear(c.table));
    Application::StepFrames(3);
    // Multiplying the turn on the right of the start applies it about the object's own axes; the
    // reverse order would describe a turn about the world axes. After one whole turn the product
    // is the start again, so only this half-time check, at 180 degrees, shows that the object
    // moved at all.
    EXPECT_LT(Quaternion::Angle(object->transform()->rotation(), start * Quaternion::Euler(c.halfway)), 0.05f);
    Application::StepFrames(3);
    EXPECT_EQ(TweenOf(object), nullptr);
    EXPECT_LT(Quaternion::Angle(object->transform()->rotation(), start * Quaternion::Euler(c.end)), 0.05f);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTurnTest, ANegativeOffsetTurnsBack) {
  GameObject* object = Turned(Vector3(20, 30, 10));
  const Quaternion start = object->transform()->rotation();
  HashtableTween::TurnOffset(object, Vector3(0, 0, 73), 1);
  Application::StepFrames(6);
  // Without this check the test would also pass if neither offset did anything, as the object
  // would then still be at its start.
  EXPECT_GT(Quaternion::Angle(object->transform()->rotation(), start), 70.0f);
  HashtableTween::TurnOffset(object, Vector3(0, 0, -73), 1);
  Application::StepFrames(6);
  EXPECT_LT(Quaternion::Angle(object->transform()->rotation(), start), 0.05f);
}

// The duration is the angle to cover divided by the speed: 180 / 90 gives 2 seconds, and one whole
// turn gives 360 / 90 = 4. The time of 7 is put in every table to show that speed wins.
TEST_F(TweenTurnTest, SpeedSetsTheDurationWhateverTimeSays) {
  struct Case {
    const char* what;
    void (*entry)(GameObject*, Hashtable);
    Hashtable table;
    float duration;
  };
  const Case cases[] = {
      {"half a turn at 90 a second", &HashtableTween::TurnTowards, HashtableTween::PairsToTable("rotation", Vector3(0, 180, 0)), 2},
      {"no turn", &HashtableTween::TurnTowards, HashtableTween::PairsToTable("rotation", Vector3(0, 0, 0)), 0},
      {"an offset", &HashtableTween::TurnOffset, HashtableTween::PairsToTable("amount", Vector3(0, 0, 45)), 0.5f},
      {"a whole turn", &HashtableTween::TurnBy, HashtableTween::PairsToTable("amount", Vector3(0, 1, 0)), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = Turned(Vector3(0, 0, 0));
    Hashtable t = c.table;
    t.Set("speed", 90);
    t.Set("time", 7);
    c.entry(object, t);
    // One frame is enough for the duration to be worked out, and even the turn of zero length
    // still has its tween at this point.
    Application::Step();
    EXPECT_FLOAT_EQ(TweenOf(object)->duration, c.duration);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTurnTest, FromJumpsAtTheCallAndTurnsBackAfterItsDelay) {
  GameObject* object = Turned(Vector3(0, 0, 0));
  HashtableTween::TurnFrom(object, Linear(HashtableTween::PairsToTable("rotation", Vector3(0, 90, 0), "time", 1, "delay", 2)));
  // No frame has run yet, so the jump to 90 happens inside the call itself and does not wait for
  // the delay.
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 90, 0)), 0.05f);
  Application::StepFrames(8);  // two seconds
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 90, 0)), 0.05f);
  // The wait ends in the ninth frame; the steps follow from the tenth.
  Application::StepFrames(4);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 45, 0)), 0.05f);
  Application::StepFrames(3);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 0, 0)), 0.05f);
  EXPECT_EQ(TweenOf(object), nullptr);
}

// A single component replaces just that angle and keeps the others, so z = 30 on an object at (10,
// 0, 0) jumps to (10, 0, 30). A rotation entry of an unusable type causes no jump and no
// exception. In each case the object finishes at the angles it had before the call.
TEST_F(TweenTurnTest, FromTakesATransformsAnglesOrSingleComponents) {
  GameObject* model = Turned(Vector3(0, 60, 0));
  struct Case {
    const char* what;
    Hashtable table;
    Vector3 jump;
  };
  const Case cases[] = {
      {"a transform", HashtableTween::PairsToTable("rotation", model->transform()), Vector3(0, 60, 0)},
      {"a component", HashtableTween::PairsToTable("z", 30), Vector3(10, 0, 30)},
      {"neither vector nor transform", HashtableTween::PairsToTable("rotation", std::string("up")), Vector3(10, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = Turned(Vector3(10, 0, 0));
    HashtableTween::TurnFrom(object, c.table);
    EXPECT_LT(DegreesOff(object->transform()->rotation(), c.jump), 0.05f);
    // None of these tables gives a time, so the default duration has to fit into six frames.
    Application::StepFrames(6);
    EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(10, 0, 0)), 0.05f);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTurnTest, LocalSpaceUnderATurnedParentEndsOnTheLocalAngles) {
  GameObject* parent = Turned(Vector3(0, 45, 20));
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform(), false);
  HashtableTween::TurnTowards(child, HashtableTween::PairsToTable("rotation", Vector3(0, 30, 0), "time", 1, "localspace", true));
  Application::StepFrames(6);
  // The goal is measured against the parent. Had the angles been taken as world angles, the
  // parent's own turn of (0, 45, 20) would show up as a difference here.
  EXPECT_LT(Quaternion::Angle(child->transform()->localRotation(), Quaternion::Euler(0, 30, 0)), 0.05f);
  EXPECT_LT(DegreesOff(parent->transform()->rotation(), Vector3(0, 45, 20)), 0.05f);
}

TEST_F(TweenTurnTest, TheLastStepLandsExactlyWhereTheCurveWouldNot) {
  for (TweenEaseKind ease : {TweenEaseKind::BounceOut, TweenEaseKind::ElasticOut, TweenEaseKind::ElasticIn,
                             TweenEaseKind::ExpoOut}) {
    SCOPED_TRACE(static_cast<int>(ease));
    GameObject* object = Turned(Vector3(0, 0, 0));
    Hashtable t = HashtableTween::PairsToTable("rotation", Vector3(15, 100, 5), "time", 1);
    t.Set("ease", ease);
    HashtableTween::TurnTowards(object, t);
    Application::StepFrames(6);
    // The components are compared for exact equality instead of by angle, so even a tiny remainder
    // of the curve fails. This also fixes the sign, since a quaternion and its negative describe
    // the same rotation but would not compare equal.
    const Quaternion q = object->transform()->rotation();
    const Quaternion end = Quaternion::Euler(15, 100, 5);
    EXPECT_EQ(q.x, end.x);
    EXPECT_EQ(q.y, end.y);
    EXPECT_EQ(q.z, end.z);
    EXPECT_EQ(q.w, end.w);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTurnTest, ABodyTurnsInThePhysicsStepAndItsTransformWaitsForIt) {
  engine::Time::SetFixedDeltaTime(0.25f);  // one fixed step a frame
  for (bool offset : {false, true}) {
    SCOPED_TRACE(offset ? "offset" : "towards");
    GameObject* object = Turned(Vector3(0, 0, 0));
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body is turned by nothing but the tween.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    if (offset)
      HashtableTween::TurnOffset(object, Linear(HashtableTween::PairsToTable("amount", Vector3(0, 90, 0), "time", 1)));
    else
      HashtableTween::TurnTowards(object, Linear(HashtableTween::PairsToTable("rotation", Vector3(0, 90, 0), "time", 1)));
    // Added once the tween is already on the object, as its readings have to come after the
    // tween's work within the same fixed step.
    auto* recorder = object->AddComponent<FixedStepRecorder>();

    std::vector<Quaternion> afterFrames;
    for (int i = 0; i < 6; ++i) {
      Application::Step();
      afterFrames.push_back(object->transform()->rotation());
    }
    // One reading per frame lets the same index be used for both lists below; the assertion also
    // keeps that indexing within bounds.
    ASSERT_EQ(recorder->rotations.size(), 6u);
    // Frames 2 to 4 step at 0.25, 0.5 and 0.75: right after each step the transform still has
    // the orientation of the frame before; the physics step then brings the new one.
    for (int frame = 1; frame < 4; ++frame) {
      SCOPED_TRACE(frame);
      // At index 2, for example, the recorder still reads 22.5 degrees from the frame before,
      // while the transform shows 45 once the frame is over.
      EXPECT_LT(Quaternion::Angle(recorder->rotations[frame], afterFrames[frame - 1]), 0.01f);
      EXPECT_LT(DegreesOff(afterFrames[frame], Vector3(0, 22.5f * static_cast<float>(frame), 0)), 0.05f);
    }
    EXPECT_LT(DegreesOff(afterFrames.back(), Vector3(0, 90, 0)), 0.05f);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenTurnTest, ANumberOfTheWrongTypeIsAnInvalidCast) {
  GameObject* object = Turned(Vector3(0, 0, 0));
  // TurnFrom needs its angles at once in order to jump, so the bad component throws out of the
  // call and leaves no tween behind.
  EXPECT_THROW(HashtableTween::TurnFrom(object, HashtableTween::PairsToTable("y", std::string("ninety"))),
               engine::InvalidCastException);
  EXPECT_EQ(TweenOf(object), nullptr);

  // Read when the tween begins: an error line, and the object does not turn.
  HashtableTween::TurnOffset(object, HashtableTween::PairsToTable("amount", 90));
  Application::StepFrames(6);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 0, 0)), 0.05f);
}

}  // namespace
}  // namespace tween_test
