/*
 * Checks the functions that move a value part of the way to its goal on each call and leave no
 * tween behind. The caller repeats the call once a frame, with Application::Step in between;
 * progress lives in the object itself, in its transform, colour or sound levels. The share covered
 * depends on the frame time, so the fixture fixes the frame rate and steps once before a test
 * begins. With a Rigidbody the call changes nothing visible until the next step.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/gui/GUITexture.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "tween/TweenProbe.h"

#include <cmath>
#include <functional>
#include <string>

namespace tween_test {
namespace {

using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::GUITexture;
using engine::Hashtable;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using tween::HashtableTween;

// Maps the yaw into the range around zero, so 350 reads as -10 and a turn from 350 to 10 is a
// plain rise from -10 to 10.
float SignedYaw(const GameObject* object) { return Mathf::DeltaAngle(0, object->transform()->eulerAngles().y); }

// Thirty frames a second; the steps read the frame time of the last frame.
class TweenStepsTest : public TweenTest {
 protected:
  // The base set-up chooses quarter-second frames, so the new delta has to come after it. The
  // fixed step gets the same length, to keep physics in pace with frames. The closing step makes
  // the last frame one of the new length; without it the first call in a test would not work with
  // a thirtieth of a second.
  void SetUp() override {
    TweenTest::SetUp();
    Application::SetFrameDelta(1.0f / 30.0f);
    engine::Time::SetFixedDeltaTime(1.0f / 30.0f);
    Application::Step();
  }
  // The checks come before the base tear-down, while the objects of the test are still there to be
  // searched.
  void TearDown() override {
    // No step makes a component or lists a table.
    EXPECT_EQ(Registered(), 0);
    EXPECT_TRUE(Object::FindObjectsOfType<HashtableTween>().empty());
    TweenTest::TearDown();
  }
  using Object = engine::Object;
};

// The share follows from smooth damping that starts at zero velocity on each call. With a
// smoothing time of 0.05 and a frame of 1/30, x = 2 / 0.05 / 30 = 1.333, the decay is 1 / (1 + x +
// 0.48x² + 0.235x³) = 0.267, and (1 + x) * 0.267 = 0.623 of the way is left. That covers 0.377, so
// the distance goes 10, 6.23, 3.88 and so on.
TEST_F(TweenStepsTest, AMoveCoversAFixedShareOfTheWayEachCallAndNeverOvershoots) {
  auto* object = GameObject::Create("Mover");
  const Vector3 goal(10, 0, 0);
  for (int i = 0; i < 40; ++i) {
    const float before = 10 - object->transform()->position().x;
    HashtableTween::TranslateStep(object, goal, 1);
    const float after = 10 - object->transform()->position().x;
    // Past the goal the remaining distance would turn negative.
    ASSERT_GE(after, 0);
    // Close to 10 neighbouring floats are about 1e-6 apart, so for a remainder under 1e-3 rounding
    // alone could shift the ratio by as much as the tolerance.
    if (before > 1e-3f) {
      EXPECT_NEAR(1 - after / before, 0.377f, 0.001f) << i;
    }
    Application::Step();
  }
}

TEST_F(TweenStepsTest, KeysInCapitalsReadAsLowerCase) {
  struct Case {
    const char* what;
    std::function<void(GameObject*, bool capitals)> step;
    std::function<float(GameObject*)> read;
    // What `read` gives when the step does nothing. Two ignored tables would also give equal
    // results, so the result must differ from this as well.
    float untouched;
  };
  const Case cases[] = {
      {"move",
       [](GameObject* o, bool caps) {
         HashtableTween::TranslateStep(o, HashtableTween::PairsToTable(caps ? "Position" : "position", Vector3(10, 0, 0),
                                                                       caps ? "TIME" : "time", 2));
       },
       [](GameObject* o) { return o->transform()->position().x; }, 0},
      {"fade",
       [](GameObject* o, bool caps) {
         HashtableTween::FadeAlphaStep(o, HashtableTween::PairsToTable(caps ? "Alpha" : "alpha", 0, caps ? "Time" : "time", 1));
       },
       [](GameObject* o) { return o->GetComponent<GUITexture>()->color().a; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float results[2];
    for (bool caps : {false, true}) {
      auto* object = GameObject::Create("Stepped");
      // The move case gets a texture too, though just the fade reads it; one set-up then serves
      // both.
      object->AddComponent<GUITexture>()->SetColor(Color::white());
      c.step(object, caps);
      // The bool is the index: 0 holds the lower-case result, 1 the one with capitals.
      results[caps] = c.read(object);
      GameObject::DestroyImmediate(object);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_NE(results[0], c.untouched);
  }
}

TEST_F(TweenStepsTest, TurnsTakeTheShortWayAndATurnWithoutAnAimHeadsForZero) {
  struct Case {
    const char* what;
    float from;
    std::function<void(GameObject*)> step;
    float goal;
  };
  // The start angles lie just below a full turn. From 350 the short way to 10 is 20 degrees and
  // the long way 340; from 340 the short way to zero is 20 degrees upward.
  const Case cases[] = {
      {"turn to 10", 350, [](GameObject* o) { HashtableTween::TurnStep(o, Vector3(0, 10, 0), 1); }, 10},
      {"turn to nothing", 340, [](GameObject* o) { HashtableTween::TurnStep(o, HashtableTween::PairsToTable("time", 1)); }, 0},
      {"face a point at 10", 350, [](GameObject* o) { HashtableTween::FaceStep(o, AtYaw(10), 1); }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* object = GameObject::Create("Turner");
    object->transform()->SetEulerAngles(Vector3(0, c.from, 0));
    // Carries the yaw from one call to the next, so the loop can check that it keeps rising and
    // does not pass the goal, with 1e-3 degrees allowed for rounding.
    float previous = SignedYaw(object);
    for (int i = 0; i < 120; ++i) {
      c.step(object);
      const float yaw = SignedYaw(object);
      // Up through 0, never the long way down through 180.
      ASSERT_GE(yaw, previous - 1e-3f) << i;
      ASSERT_LE(yaw, c.goal + 1e-3f) << i;
      previous = yaw;
      Application::Step();
    }
    EXPECT_NEAR(previous, c.goal, 0.01f);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenStepsTest, ABodyIsMovedAndTurnedByThePhysicsStepNotByTheCall) {
  struct Case {
    const char* what;
    std::function<void(GameObject*)> step;
  };
  const Case cases[] = {
      {"move", [](GameObject* o) { HashtableTween::TranslateStep(o, Vector3(10, 0, 0), 1); }},
      {"turn", [](GameObject* o) { HashtableTween::TurnStep(o, Vector3(0, 90, 0), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* object = GameObject::Create("Body");
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body has nothing else to move it, so a change after the
    // step comes from the call under test.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    Application::Step();
    c.step(object);
    // Straight after the call the transform still shows the old pose; the request waits for the
    // step below.
    EXPECT_EQ(object->transform()->position(), Vector3::zero());
    EXPECT_LT(Quaternion::Angle(object->transform()->rotation(), Quaternion::identity()), 1e-3f);
    Application::Step();
    // A case either moves or turns, so one of the two is enough. The move covers about 3.8 of its
    // 10 units in one call, well above the limit of 1.
    const bool moved = object->transform()->position().x > 1;
    const bool turned = Quaternion::Angle(object->transform()->rotation(), Quaternion::identity()) > 10;
    EXPECT_TRUE(moved || turned);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(TweenStepsTest, FacingSmoothsOverAimTimeElseAShareOfTimeAndMayKeepToAnAxis) {
  struct Case {
    const char* what;
    Hashtable table;
    float smoothTime;
  };
  // The three smoothing times are 2 * 0.15 * 0.05 = 0.015, 2 * 0.05 = 0.1 and the plain 0.05. The
  // middle case gives both keys to show that `aimtime` wins over `time`.
  const Case cases[] = {
      {"time 2", HashtableTween::PairsToTable("time", 2), 2 * 0.15f * 0.05f},
      {"aim time 2", HashtableTween::PairsToTable("time", 2, "aimtime", 2), 2 * 0.05f},
      {"neither", HashtableTween::PairsToTable(), 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* object = GameObject::Create("Looker");
    Hashtable t = c.table;
    t.Set("aimtarget", AtYaw(60));
    HashtableTween::FaceStep(object, t);
    // The expected angle is one damping step from 0 toward 60 that starts at rest, as the call
    // does; a velocity carried over from another case would change it.
    float velocity = 0;
    EXPECT_FLOAT_EQ(object->transform()->eulerAngles().y, Mathf::SmoothDampAngle(0, 60, velocity, c.smoothTime));
    GameObject::DestroyImmediate(object);
  }

  auto* object = GameObject::Create("Looker");
  // The object starts with a pitch of 10 and a roll of 5. The target lies along +x but 30 units
  // up, so a free turn would change the pitch as well. Kept to "y", just the yaw goes to 90 and
  // the other two angles stay.
  object->transform()->SetEulerAngles(Vector3(10, 0, 5));
  for (int i = 0; i < 60; ++i) {
    HashtableTween::FaceStep(object, HashtableTween::PairsToTable("aimtarget", Vector3(10, 30, 0), "axis", "y"));
    Application::Step();
  }
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(10, 90, 5)), 0.05f);
}

TEST_F(TweenStepsTest, AMoveAlignedWithItsWayFacesWhereItGoes) {
  auto* object = GameObject::Create("Mover");
  // The start is off the origin so that the way and the goal differ in direction: the move runs
  // along +x, a yaw of 90, while the goal seen from the origin lies at 135.
  object->transform()->SetPosition(Vector3(0, 0, -10));
  for (int i = 0; i < 10; ++i) {
    HashtableTween::TranslateStep(object, HashtableTween::PairsToTable("position", Vector3(10, 0, -10), "alignwithpath", true));
    Application::Step();
  }
  EXPECT_GT(object->transform()->position().x, 1);
  EXPECT_NEAR(object->transform()->eulerAngles().y, 90, 1);
}

TEST_F(TweenStepsTest, TintsFadesSizesAndSoundLevelsStepTowardTheirTargets) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child");
  // The child is there to show that a tint reaches down the hierarchy: the loop names just the
  // parent, yet both textures must turn red.
  child->transform()->SetParent(parent->transform());
  parent->AddComponent<GUITexture>()->SetColor(Color::white());
  child->AddComponent<GUITexture>()->SetColor(Color::white());
  for (int i = 0; i < 60; ++i) {
    HashtableTween::TintStep(parent, Color::red(), 1);
    Application::Step();
  }
  for (GameObject* o : {parent, child}) {
    const Color c = o->GetComponent<GUITexture>()->color();
    EXPECT_NEAR(c.g, 0, 1e-3f);
    EXPECT_NEAR(c.r, 1, 1e-3f);
  }
  // Without `alpha` the fade is a tint step of the table as it is.
  HashtableTween::FadeAlphaStep(parent, HashtableTween::PairsToTable("g", 1, "recursechildren", false));
  // Green was near 0 in both objects after the tint, so a rise in the parent alone shows that
  // `recursechildren` kept the step away from the child.
  EXPECT_GT(parent->GetComponent<GUITexture>()->color().g, 0.1f);
  EXPECT_NEAR(child->GetComponent<GUITexture>()->color().g, 0, 1e-3f);

  auto* sized = GameObject::Create("Sized");
  // One component is named, so y grows toward 3 while x stays exactly 1.
  HashtableTween::ResizeStep(sized, HashtableTween::PairsToTable("y", 3));
  EXPECT_EQ(sized->transform()->localScale().x, 1);
  EXPECT_GT(sized->transform()->localScale().y, 1);

  auto* speaker = GameObject::Create("Speaker");
  auto* own = speaker->AddComponent<engine::AudioSource>();
  auto* other = GameObject::Create("Other")->AddComponent<engine::AudioSource>();
  // The plain arguments are volume, pitch and time; from the starting level of 1 the volume falls
  // toward 0 and the pitch rises toward 2.
  HashtableTween::AudioLevelsStep(speaker, 0, 2, 1);
  EXPECT_LT(own->volume(), 1);
  EXPECT_GT(own->pitch(), 1);
  // The table redirects the step to a source on another object. It names no pitch, so that
  // source's pitch stays at 1.
  HashtableTween::AudioLevelsStep(speaker, HashtableTween::PairsToTable("soundsource", other, "volume", 0));
  EXPECT_LT(other->volume(), 1);
  EXPECT_EQ(other->pitch(), 1);
}

TEST_F(TweenStepsTest, WhatIsMissingIsReportedOrLeftAlone) {
  auto* object = GameObject::Create("Plain");
  object->transform()->SetEulerAngles(Vector3(0, 30, 0));
  HashtableTween::AudioLevelsStep(object, 0, 1, 1);
  HashtableTween::FaceStep(object, HashtableTween::PairsToTable("time", 1));
  // The number 7 is neither a point nor a transform to face. The move still goes ahead and the
  // rotation stays at 30. Together the three calls leave two error lines.
  HashtableTween::TranslateStep(object, HashtableTween::PairsToTable("position", Vector3(5, 0, 0), "aimtarget", 7));
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_LT(DegreesOff(object->transform()->rotation(), Vector3(0, 30, 0)), 0.05f);
  EXPECT_GT(object->transform()->position().x, 0);

  // A renderer without a material is no surface: nothing read, nothing written.
  auto* bare = GameObject::Create("Bare");
  auto* renderer = bare->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(nullptr);
  HashtableTween::TintStep(bare, Color::red(), 1);
  EXPECT_EQ(renderer->material(), nullptr);
  // The log is not cleared in this test, so the same count as before means that the tint added no
  // error line.
  EXPECT_EQ(log.ErrorCount(), 2);

  // A step reads its table during the call, so a value of the wrong type throws straight to the
  // caller.
  EXPECT_THROW(HashtableTween::TurnStep(object, HashtableTween::PairsToTable("rotation", 5)), engine::InvalidCastException);
}

}  // namespace
}  // namespace tween_test
