/*
 * Exercises the two calls that turn an object to face a point: FaceTowards turns from the present
 * rotation to the aim, FaceFrom jumps to the aim and turns back. The tests hand over a table of
 * keys, step frames by hand and read the rotation or the tween's own fields. With frames of a
 * quarter second, the first applying 0, a one-second tween is halfway after three frames and over
 * after five.
 */
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "tween/TweenProbe.h"

#include <cmath>
#include <string>

namespace tween_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Hashtable;
using engine::Quaternion;
using engine::Vector3;
using tween::HashtableTween;
using tween::TweenEaseKind;

using TweenFaceTest = TweenTest;

TEST_F(TweenFaceTest, TurnsTheShortWayToFaceThePoint) {
  GameObject* object = Turned(Vector3(0, 350, 0));
  HashtableTween::FaceTowards(object, Linear(HashtableTween::PairsToTable("aimtarget", AtYaw(10), "time", 1)));
  Application::StepFrames(3);
  // The end is stored as 350 + 20 = 370, so plain interpolation passes 360 halfway, the same
  // rotation as 0. With 10 stored, halfway would be 180.
  EXPECT_NEAR(TweenOf(object)->vector3Values[1].y, 370, 1e-3f);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 0, 0)), 0.05f);
  Application::StepFrames(3);
  EXPECT_EQ(TweenOf(object), nullptr);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 10, 0)), 0.05f);
}

TEST_F(TweenFaceTest, AnAxisKeepsTheTurnToIt) {
  GameObject* object = Turned(Vector3(10, 0, 5));
  // High above and to the right: unrestricted, the object would pitch up as well.
  HashtableTween::FaceTowards(object, HashtableTween::PairsToTable("aimtarget", Vector3(10, 30, 0), "time", 1, "axis", "y"));
  Application::StepFrames(6);
  // The aim lies at yaw 90 but also above the object. Only the yaw is taken; pitch 10 and roll 5
  // must survive.
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(10, 90, 5)), 0.05f);
}

TEST_F(TweenFaceTest, SpeedSetsTheDuration) {
  GameObject* object = Turned(Vector3(0, 0, 0));
  HashtableTween::FaceTowards(object, HashtableTween::PairsToTable("aimtarget", AtYaw(180), "speed", 90, "time", 7));
  Application::Step();
  // 180 degrees at 90 a second take 2 s, so speed wins over the time of 7 in the same table.
  EXPECT_NEAR(TweenOf(object)->duration, 2, 1e-3f);
}

TEST_F(TweenFaceTest, FromLooksAtOnceThenTurnsBack) {
  GameObject* object = Turned(Vector3(0, 20, 0));
  HashtableTween::FaceFrom(object, Linear(HashtableTween::PairsToTable("aimtarget", AtYaw(200), "time", 1)));
  // No frame has run yet: the jump to the aim happens inside the call.
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 200, 0)), 0.05f);
  Application::StepFrames(3);
  // From 200 back to 20 is exactly half a turn. Halfway the object is 90 degrees off whichever way
  // it goes, so the check leaves the direction open.
  EXPECT_GT(DegreesOff(object->transform()->rotation(), Vector3(0, 20, 0)), 45.0f);
  Application::StepFrames(3);
  EXPECT_EQ(TweenOf(object), nullptr);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 20, 0)), 0.05f);
}

TEST_F(TweenFaceTest, AMovingAimIsFacedWhereItWasWhenTheTweenBegan) {
  GameObject* object = Turned(Vector3(0, 0, 0));
  auto* aim = GameObject::Create("Aim");
  aim->transform()->SetPosition(AtYaw(90));
  HashtableTween::FaceTowards(object, HashtableTween::PairsToTable("aimtarget", aim->transform(), "time", 1));
  // The transform's pose is kept in the table, for telling a second tween at it from this one.
  EXPECT_EQ(TweenOf(object)->args.Get<Vector3>("position"), AtYaw(90));
  Application::Step();
  // Moved only after the first step, in which the tween begins. A tween that followed its aim
  // would end at -90.
  aim->transform()->SetPosition(AtYaw(-90));
  Application::StepFrames(5);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 90, 0)), 0.05f);
}

TEST_F(TweenFaceTest, WithoutAnAimNothingTurns) {
  GameObject* object = Turned(Vector3(0, 30, 0));
  HashtableTween::FaceFrom(object, HashtableTween::PairsToTable("time", 1));
  EXPECT_EQ(TweenOf(object), nullptr);
  EXPECT_EQ(Registered(), 0);

  HashtableTween::FaceTowards(object, HashtableTween::PairsToTable("time", 1));
  Application::StepFrames(2);
  EXPECT_EQ(TweenOf(object), nullptr);
  EXPECT_EQ(Registered(), 0);
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 30, 0)), 0.05f);

  // An aim of another type is no error: there is nothing to turn to.
  log.Clear();
  HashtableTween::FaceTowards(object, HashtableTween::PairsToTable("aimtarget", std::string("north"), "time", 1));
  Application::StepFrames(6);
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 30, 0)), 0.05f);
}

}  // namespace
}  // namespace tween_test
