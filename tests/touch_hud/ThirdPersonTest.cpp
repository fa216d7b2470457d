// The third-person mover and its orbit camera: buffered jumps, the speeds by state, the camera's
// turn when the body backs away and its height rule during jumps.

#include "touch_hud/ThirdPersonMover.h"
#include "touch_hud/ThirdPersonOrbitCamera.h"

#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace third_person_test {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector3;
using touch_hud::ThirdPersonMover;
using touch_hud::ThirdPersonOrbitCamera;

class ThirdPersonTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(400, 1, 400));
    camera = GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
  }
  ThirdPersonMover* Body(Vector3 at, float yaw = 0, bool withCamera = false) {
    camera->transform()->SetEulerAngles(Vector3(0, yaw, 0));
    auto* object = GameObject::Create("Body");
    object->SetActive(false);
    object->transform()->SetPosition(at);
    object->transform()->SetEulerAngles(Vector3(0, yaw, 0));
    object->AddComponent<engine::CharacterController>();
    auto* mover = object->AddComponent<ThirdPersonMover>();
    if (withCamera) object->AddComponent<ThirdPersonOrbitCamera>();
    object->SetActive(true);
    return mover;
  }
  static void Step(int frames = 1) { engine::Application::StepFrames(frames); }
  static float HorizontalSpeed(ThirdPersonMover* mover) {
    Vector3 v = mover->GetComponent<engine::CharacterController>()->velocity();
    v.y = 0;
    return v.magnitude();
  }
  static void Press(KeyCode key) { Input::source().PressKey(key); }
  static void Release(KeyCode key) { Input::source().ReleaseKey(key); }

  GameObject* camera = nullptr;
};

TEST_F(ThirdPersonTest, AJumpPressedShortlyBeforeLandingStartsOnTheLandingFrame) {
  // The first frame whose update sees the ground, from a drop of 2 units.
  auto* probe = Body(Vector3(0, 2, 0));
  int landing = 0;
  while (!probe->IsOnGround() && landing < 600) {
    Step();
    ++landing;
  }
  ++landing;
  GameObject::DestroyImmediate(probe->gameObject());
  ASSERT_GT(landing, 12);

  struct Case {
    int framesEarly;  // at 60 frames a second
    bool jumps;
  };
  for (const Case& c : {Case{6, true}, Case{12, false}}) {
    auto* mover = Body(Vector3(0, 2, 0));
    Step(landing - c.framesEarly - 1);
    Press(KeyCode::Space);
    Step();
    Release(KeyCode::Space);
    Step(c.framesEarly);
    EXPECT_EQ(mover->IsInJump(), c.jumps) << c.framesEarly;
    EXPECT_EQ(mover->moveState == ThirdPersonMover::Jumping, c.jumps);
    GameObject::DestroyImmediate(mover->gameObject());
  }
}

TEST_F(ThirdPersonTest, AJumpRisesToItsHeightAndLandsAgain) {
  auto* mover = Body(Vector3(0, 1, 0));
  Step(30);
  ASSERT_TRUE(mover->WasRecentlyGrounded());
  const float ground = mover->transform()->position().y;
  Press(KeyCode::Space);
  Step();
  Release(KeyCode::Space);
  float top = ground;
  bool apex = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    top = std::max(top, mover->transform()->position().y);
    apex = apex || mover->IsPastJumpApex();
  }
  // Whole frames of rising overshoot the exact height by about half a frame's climb.
  EXPECT_NEAR(top - ground, mover->jumpHeight, 0.05f);
  EXPECT_TRUE(apex);
  EXPECT_FALSE(mover->IsInJump());
  EXPECT_TRUE(mover->WasRecentlyGrounded());
}

TEST_F(ThirdPersonTest, WalkingTurnsToTrottingAfterThreeSecondsAndShiftRuns) {
  auto* object = GameObject::Create("Animated");
  object->SetActive(false);
  auto* animation = object->AddComponent<engine::Animation>();
  const char* names[] = {"idle", "walk", "run", "jump"};
  engine::AnimationClip* clips[4];
  for (int i = 0; i < 4; ++i) {
    clips[i] = engine::AnimationClip::Create(names[i], 1, engine::WrapMode::Loop);
    animation->AddClip(clips[i], names[i]);
  }
  object->transform()->SetPosition(Vector3(0, 1, 0));
  object->AddComponent<engine::CharacterController>();
  auto* mover = object->AddComponent<ThirdPersonMover>();
  mover->idleClip = clips[0];
  mover->walkClip = clips[1];
  mover->runClip = clips[2];
  mover->jumpPoseClip = clips[3];
  object->SetActive(true);
  Step(30);
  ASSERT_TRUE(mover->animationPlayer);

  Input::source().SetAxisOverride(ThirdPersonMover::kVerticalAxis, 1);
  struct Phase {
    int frames;
    bool shift;
    float speed;
    int state;
    const char* clip;
  };
  const Phase phases[] = {
      {60, false, 2, ThirdPersonMover::Walking, "walk"},
      {180, false, 4, ThirdPersonMover::Trotting, "walk"},
      {60, true, 6, ThirdPersonMover::Running, "run"},
  };
  for (const Phase& p : phases) {
    if (p.shift) Press(KeyCode::LeftShift);
    Step(p.frames);
    EXPECT_NEAR(HorizontalSpeed(mover), p.speed, 0.01f) << p.clip;
    EXPECT_EQ(mover->moveState, p.state);
    EXPECT_TRUE(animation->IsPlaying(p.clip)) << p.clip;
  }
  // Along the camera's flattened forward.
  EXPECT_NEAR(Vector3::Angle(mover->FacingDirection(), Vector3::forward()), 0, 0.01f);
}

TEST_F(ThirdPersonTest, WithoutControlTheAxesAreResetAndTheBodyStops) {
  auto* mover = Body(Vector3(0, 1, 0));
  Step(10);
  mover->controllable = false;
  Input::source().SetAxisOverride(ThirdPersonMover::kVerticalAxis, 1);
  Step(60);
  EXPECT_LT(HorizontalSpeed(mover), 0.001f);
  EXPECT_FALSE(mover->hasMoveInput);
  mover->Reset();
  EXPECT_EQ(mover->gameObject()->tag(), ThirdPersonMover::kTag);
}

TEST_F(ThirdPersonTest, BackingAwayTurnsTheCamerasTargetRound) {
  // The body and its camera face yaw 350; pulling back turns the body to 170, toward the camera.
  struct Case {
    float vertical;
    bool cameraHolds;
  };
  for (const Case& c : {Case{-1, true}, Case{-0.15f, false}}) {
    auto* mover = Body(Vector3(0, 1, 0), 350, true);
    Step(10);
    ASSERT_NEAR(camera->transform()->eulerAngles().y, 350, 0.5f);
    Input::source().SetAxisOverride(ThirdPersonMover::kVerticalAxis, c.vertical);
    Step(60);
    const float yaw = camera->transform()->eulerAngles().y;
    // The body keeps facing the camera, which it moves relative to.
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(mover->transform()->eulerAngles().y, yaw)), 180, 0.5f);
    if (c.cameraHolds) {
      EXPECT_NEAR(yaw, 350, 0.5f);
    } else {
      EXPECT_LT(yaw, 345);
      EXPECT_GT(yaw, 170);
    }
    Input::source().ClearAxisOverride(ThirdPersonMover::kVerticalAxis);
    GameObject::DestroyImmediate(mover->gameObject());
  }
}

TEST_F(ThirdPersonTest, DuringAJumpTheCameraHeightFollowsOnlyFallsAndBigRises) {
  auto* mover = Body(Vector3(0, 1, 0), 0, true);
  auto* orbit = mover->GetComponent<ThirdPersonOrbitCamera>();
  Step(30);
  const float base = orbit->targetHeight;
  struct Case {
    float rise;
    bool follows;
  };
  for (const Case& c : {Case{2, false}, Case{-1, true}, Case{6, true}}) {
    orbit->targetHeight = base;
    mover->jumping = true;
    mover->transform()->SetPosition(mover->transform()->position() + Vector3(0, c.rise, 0));
    orbit->FollowTarget();
    EXPECT_NEAR(orbit->targetHeight, c.follows ? base + c.rise : base, 1e-4f) << c.rise;
    mover->transform()->SetPosition(mover->transform()->position() - Vector3(0, c.rise, 0));
  }
}

TEST(ThirdPersonOrbitCameraYaws, AreComparedInZeroTo360WithoutWrapping) {
  struct Case {
    float a, b, angle;
  };
  for (const Case& c : {Case{350, 10, 340}, Case{10, 350, 340}, Case{-10, 10, 340}, Case{370, 20, 10}}) {
    EXPECT_NEAR(ThirdPersonOrbitCamera::AngleBetweenYaws(c.a, c.b), c.angle, 1e-3f) << c.a << " " << c.b;
  }
}

TEST_F(ThirdPersonTest, WithoutAMoverTheCameraLogsAndStays) {
  auto* object = GameObject::Create("Lonely");
  object->AddComponent<ThirdPersonOrbitCamera>();
  EXPECT_TRUE(log.Contains(ThirdPersonOrbitCamera::kNoMoverText));
  const Vector3 before = camera->transform()->position();
  Step(5);
  EXPECT_EQ(camera->transform()->position(), before);
}

}  // namespace third_person_test
