/*
 * Tests the tweens that disturb an object and bring it back: kicks, which follow a fixed dying
 * swing, and jitters, which stay within a range that shrinks with the percentage. The curve is
 * checked by itself first, and its values are then expected again in the position of a kicked
 * object. The other tests cover the return home, ignored keys, the axes used and values of the
 * wrong type. Each frame is a quarter second, and a step applies the percentage that the step
 * before it left.
 */
#include "engine/core/Application.h"
#include "tween/TweenProbe.h"

#include <cmath>

namespace tween_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Hashtable;
using engine::Quaternion;
using engine::Vector3;
using tween::HashtableTween;
using tween::TweenEaseKind;

using TweenKickTest = TweenTest;

// Steps of a quarter second at this duration fall on percentages 0, 0.075, 0.15, ...
constexpr float kKickSteps = 0.25f / 0.075f;

TEST_F(TweenKickTest, TheKickCurveSwingsAndDiesAwayToNothing) {
  struct Case {
    float p, value;
  };
  // The values fit 2^(-10p) * sin(2 * pi * p / 0.3): at 0.075 the sine is 1 and 2^-0.75 is 0.5946,
  // at 0.225 it is -1 and 2^-2.25 is 0.2102. At 1 this formula alone would leave about 0.00085,
  // more than the tolerance, so the end must be exactly zero by a rule of its own.
  const Case cases[] = {{0, 0}, {0.075f, 0.5946f}, {0.15f, 0}, {0.225f, -0.2102f}, {0.5f, -0.0271f}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_NEAR(HashtableTween::KickCurve(1, c.p), c.value, 1e-4f);
    EXPECT_NEAR(HashtableTween::KickCurve(-3, c.p), -3 * c.value, 3e-4f);
  }
  EXPECT_EQ(HashtableTween::KickCurve(5, 0), 0.0f);
  EXPECT_EQ(HashtableTween::KickCurve(5, 1), 0.0f);
}

TEST_F(TweenKickTest, AKickedPositionSwingsAboutItsStartAndComesHomeExactly) {
  for (float up : {1.0f, -1.0f}) {
    SCOPED_TRACE(up);
    const Vector3 start(2, 3, 4);
    GameObject* object = GameObject::Create("Kicked");
    object->transform()->SetPosition(start);
    HashtableTween::KickPosition(object, Vector3(0, up, 0), kKickSteps);
    // Four steps on 0, 0.075, 0.15 and 0.225, the quarter points of the first period: zero, crest,
    // zero, trough.
    const float swing[] = {0, 0.5946f, 0, -0.2102f};
    for (float expected : swing) {
      Application::Step();
      EXPECT_TRUE(Near(object->transform()->position(), start + Vector3(0, up * expected, 0), 2e-4f)) << expected;
    }
    // The duration is 13.33 steps, so the fifteenth step passes the end. These twelve make sixteen
    // in all, one to spare.
    Application::StepFrames(12);
    EXPECT_EQ(TweenOf(object), nullptr);
    EXPECT_EQ(object->transform()->position(), start);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenKickTest, EveryModeLeavesTheObjectAsItFoundIt) {
  struct Case {
    const char* what;
    // This pointer type picks the overload taking an amount and a time over the one taking a
    // table.
    void (*entry)(GameObject*, const Vector3&, float);
  };
  const Case cases[] = {
      {"kick position", &HashtableTween::KickPosition}, {"kick rotation", &HashtableTween::KickRotation},
      {"kick scale", &HashtableTween::KickScale},       {"jitter position", &HashtableTween::JitterPosition},
      {"jitter rotation", &HashtableTween::JitterRotation}, {"jitter scale", &HashtableTween::JitterScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = GameObject::Create("Shaken");
    object->transform()->SetPosition(Vector3(1, 2, 3));
    object->transform()->SetEulerAngles(Vector3(10, 20, 30));
    object->transform()->SetLocalScale(Vector3(2, 2, 2));
    const Quaternion rotation = object->transform()->rotation();
    c.entry(object, Vector3(0.5f, 1, 1.5f), 1);
    Application::StepFrames(2);
    // One check serves all six modes, whichever part of the pose they change. After two steps the
    // percentage is 0.25, where the kick curve gives about -0.153, so even 0.5 degrees on one axis
    // would show as 0.077, well above 0.01.
    const bool moved = object->transform()->position() != Vector3(1, 2, 3) ||
                       Quaternion::Angle(object->transform()->rotation(), rotation) > 0.01f ||
                       object->transform()->localScale() != Vector3(2, 2, 2);
    EXPECT_TRUE(moved);
    Application::StepFrames(4);
    EXPECT_EQ(TweenOf(object), nullptr);
    EXPECT_EQ(object->transform()->position(), Vector3(1, 2, 3));
    EXPECT_LT(Quaternion::Angle(object->transform()->rotation(), rotation), 0.01f);
    EXPECT_EQ(object->transform()->localScale(), Vector3(2, 2, 2));
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenKickTest, AJitterStaysWithinItsShrinkingRangeOnItsOwnAxesAndEndsExactlyHome) {
  struct Case {
    const char* what;
    Hashtable table;
    Vector3 range;  // at the start
    bool local;
  };
  const Case cases[] = {
      {"amount along x", HashtableTween::PairsToTable("amount", Vector3(1, 0, 0)), Vector3(1, 0, 0), false},
      {"only y", HashtableTween::PairsToTable("y", 2), Vector3(0, 2, 0), false},
      {"local, under a moved parent", HashtableTween::PairsToTable("z", 1, "localspace", true), Vector3(0, 0, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Jittered");
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalPosition(Vector3(1, 2, 3));
    Hashtable t = c.table;
    t.Set("time", 4);
    HashtableTween::JitterPosition(object, t);
    Application::Step();
    // Moving the parent moves the world start of a world jitter along, but not the local one.
    parent->transform()->SetPosition(Vector3(0, 50, 0));
    // A world jitter keeps its start at (1, 2, 3) in the world, which under the raised parent is
    // (1, -48, 3) in local terms. A local one rides along with the parent.
    const Vector3 home = c.local ? Vector3(1, 2, 3) : Vector3(1, 2, 3) - Vector3(0, 50, 0);
    // Covers steps 2 to 16. The seventeenth applies 1 and ends the tween, so its percentage can
    // still be read in every round.
    for (int k = 1; k < 16; ++k) {
      // Read before the step, because the step applies this value and then advances it; read
      // afterwards, the bound would be one step too narrow. With range 2 and p = 0.5, the offset
      // may be at most 1.
      const float p = TweenOf(object)->percentage;
      Application::Step();
      const Vector3 off = object->transform()->localPosition() - home;
      for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(off[i]), c.range[i] * (1 - p) + 1e-4f) << "axis " << i << " at " << p;
    }
    Application::StepFrames(2);
    EXPECT_EQ(TweenOf(object), nullptr);
    const Vector3 end = object->transform()->localPosition();
    EXPECT_TRUE(Near(end, home, 1e-5f));
    GameObject::DestroyImmediate(parent);
  }
}

TEST_F(TweenKickTest, KicksIgnoreEaseAndBothKindsIgnoreSpeed) {
  GameObject* object = GameObject::Create("Kicked");
  HashtableTween::KickRotation(object, HashtableTween::PairsToTable("amount", Vector3(0, 30, 0), "time", 2, "speed", 100,
                                                                    "ease", TweenEaseKind::BounceOut));
  GameObject* other = GameObject::Create("Jittered");
  HashtableTween::JitterScale(other, HashtableTween::PairsToTable("amount", Vector3(1, 1, 1), "time", 2, "speed", 100));
  Application::Step();
  // The kick has its own curve and drops the BounceOut it was given. Were speed counted, 30
  // degrees at 100 a second would cut the duration to 0.3.
  EXPECT_EQ(TweenOf(object)->easeKind, TweenEaseKind::None);
  EXPECT_FLOAT_EQ(TweenOf(object)->duration, 2);
  EXPECT_FLOAT_EQ(TweenOf(other)->duration, 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TweenKickTest, ASelfSpaceKickFacingAnAimSwingsAlongItsStartingAxes) {
  GameObject* object = GameObject::Create("Kicked");
  object->transform()->SetEulerAngles(Vector3(0, 90, 0));  // forward is world x
  HashtableTween::KickPosition(object, HashtableTween::PairsToTable("amount", Vector3(0, 0, 1), "time", kKickSteps,
                                                                    "aimtarget", Vector3(0, 0, 10)));
  float farthest = 0;
  for (int k = 0; k < 8; ++k) {
    Application::Step();
    const Vector3 p = object->transform()->position();
    // Local z was world x at the start. Axes taken afresh while the object turns to the aim would
    // leak part of the kick into world z.
    EXPECT_NEAR(p.z, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    farthest = std::max(farthest, std::abs(p.x));
  }
  // The crest of 0.5946 falls on the second step. Without this check, a kick that never moved
  // would pass the two above.
  EXPECT_GT(farthest, 0.5f);
  // The facing step has turned it toward the aim meanwhile.
  EXPECT_LT(object->transform()->eulerAngles().y, 80.0f);
}

TEST_F(TweenKickTest, AnAmountOfTheWrongTypeLeavesTheObjectUndisturbed) {
  GameObject* object = GameObject::Create("Kicked");
  HashtableTween::KickPosition(object, HashtableTween::PairsToTable("amount", 1, "time", 1));
  HashtableTween::JitterRotation(object, HashtableTween::PairsToTable("x", std::string("lots"), "time", 1));
  Application::StepFrames(6);
  // One error for the number given as a vector and one for the text given as a number. The
  // registry must be empty as well, so a failed tween may not leave its table listed.
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_EQ(object->transform()->position(), Vector3::zero());
  EXPECT_EQ(object->transform()->eulerAngles(), Vector3::zero());
  EXPECT_EQ(Registered(), 0);
}

}  // namespace
}  // namespace tween_test
