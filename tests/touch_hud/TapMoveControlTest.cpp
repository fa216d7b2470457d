// The tap-to-move control: a short tap that still steers and the last step short of the target,
// the pivot easing to its target yaw, and the pinch and twist gestures.

#include "touch_hud/TapMoveControl.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUITexture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"
#include "touch_hud/CameraHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tap_move_control_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using touch_hud::TapMoveControl;

class TapMoveTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(400, 1, 400));
    // High above the body, so that the zoom's way from the pivot to the eye stays clear.
    pivot = GameObject::Create("Pivot");
    pivot->transform()->SetPosition(Vector3(0, 10, 0));
    auto* eye = GameObject::Create("Eye");
    eye->transform()->SetParent(pivot->transform(), false);
    eye->transform()->SetPosition(Vector3(0, 20, -0.01f));
    camera = eye->AddComponent<engine::Camera>();
    eye->transform()->LookAt(Vector3(0, 0, 0));
    zoom = eye->AddComponent<touch_hud::ClipAvoidingZoom>();
    zoom->origin = pivot->transform();
    auto* body = GameObject::Create("Body");
    body->SetActive(false);
    body->transform()->SetPosition(Vector3(0, 1, 0));
    body->AddComponent<engine::CharacterController>();
    control = body->AddComponent<TapMoveControl>();
    control->cameraObject = eye;
    control->cameraPivot = pivot->transform();
    control->speed = 4;
    body->SetActive(true);
    Step(10);
  }
  static void Step(int frames = 1) { engine::Application::StepFrames(frames); }
  static engine::InputSource& Fingers() { return engine::Input::source(); }
  Vector2 Pixel(Vector3 world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
  }

  GameObject* pivot = nullptr;
  engine::Camera* camera = nullptr;
  touch_hud::ClipAvoidingZoom* zoom = nullptr;
  TapMoveControl* control = nullptr;
};

TEST_F(TapMoveTest, AShortTapSteersAndTheWalkEndsOneStepShortOfTheTarget) {
  const Vector2 at = Pixel(Vector3(6, 0, 3));
  Fingers().BeginTouch(0, at);
  Step();
  EXPECT_EQ(control->gestureState, TapMoveControl::kFirstFingerDown);
  Fingers().EndTouch(0, at);
  Step();
  EXPECT_TRUE(control->isMoving) << "lifted before the delay, and still steering";
  EXPECT_NEAR(control->moveTarget.x, 6, 0.05f);
  EXPECT_NEAR(control->moveTarget.z, 3, 0.05f);
  Step(180);
  EXPECT_FALSE(control->isMoving);
  Vector3 left = control->moveTarget - control->transform()->position();
  left.y = 0;
  EXPECT_LT(left.magnitude(), 1);
  EXPECT_GT(left.magnitude(), 0.9f);
}

TEST_F(TapMoveTest, ThePivotEasesToYawZeroAtFirst) {
  pivot->transform()->SetEulerAngles(Vector3(0, 90, 0));
  Step();
  EXPECT_GT(pivot->transform()->eulerAngles().y, 80);
  Step(120);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(pivot->transform()->eulerAngles().y, 0), 0, 0.1f);
}

TEST_F(TapMoveTest, SpreadingTwoFingersPinchesAndTurningThemTwists) {
  control->zoomEnabled = true;
  control->zoomRate = 1;
  control->rotateEnabled = true;
  control->rotateThreshold = 5;
  Fingers().BeginTouch(0, Vector2(400, 300));
  Step();
  Fingers().BeginTouch(1, Vector2(500, 300));
  Step();
  EXPECT_EQ(control->gestureState, TapMoveControl::kTwoFingersDown);
  Fingers().MoveTouch(1, Vector2(560, 300));
  Step();
  EXPECT_EQ(control->gestureState, TapMoveControl::kPinching) << "with a threshold of 0 any change pinches";
  EXPECT_NEAR(zoom->zoom, 60 * engine::Time::deltaTime(), 1e-4f);
  Fingers().EndTouch(0, Vector2(400, 300));
  Fingers().EndTouch(1, Vector2(560, 300));
  Step(2);
  EXPECT_EQ(control->gestureState, TapMoveControl::kIdle);

  Fingers().BeginTouch(0, Vector2(400, 300));
  Step();
  Fingers().BeginTouch(1, Vector2(500, 300));
  Step();
  Fingers().MoveTouch(1, Vector2(400 + 100 * 0.9848f, 300 + 100 * 0.1736f));  // 10 degrees around
  Step();
  EXPECT_EQ(control->gestureState, TapMoveControl::kTwisting);
  const float yaw = engine::Mathf::DeltaAngle(0, control->targetYaw);
  EXPECT_NEAR(std::fabs(yaw), 10, 0.05f);
}

TEST_F(TapMoveTest, AFingerHeldOnTheJumpButtonJumpsInsteadOfSteering) {
  auto* button = GameObject::Create("JumpButton");
  button->transform()->SetLocalScale(Vector3(0, 0, 0));
  auto* texture = button->AddComponent<engine::GUITexture>();
  texture->SetPixelInset(engine::Rect(10, 10, 80, 80));
  control->jumpButton = texture;
  control->jumpSpeed = 16;  // against the gravity added on top
  struct Case {
    Vector2 finger;
    bool jumps;
  };
  for (const Case& c : {Case{{50, 50}, true}, Case{Pixel(Vector3(6, 0, 3)), false}}) {
    const float ground = control->transform()->position().y;
    float highest = ground;
    Fingers().BeginTouch(0, c.finger);
    for (int i = 0; i < 40; ++i) {
      Step();
      highest = std::max(highest, control->transform()->position().y);
    }
    Fingers().EndTouch(0, c.finger);
    Step(90);
    EXPECT_EQ(highest - ground > 0.5f, c.jumps) << c.finger.x << ", " << c.finger.y;
    EXPECT_EQ(control->moveTarget != Vector3(), !c.jumps) << "the jump button does not steer";
  }
}

}  // namespace tap_move_control_test
