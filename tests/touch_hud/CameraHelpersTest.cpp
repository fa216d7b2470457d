// The camera helpers: the orbit camera's corner and pitch limits, the zoom in front of an
// obstacle, the rotation clamp and the tilt ball at rest.

#include "touch_hud/CameraHelpers.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace camera_helpers_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Runs the engine frame by frame on scripted input and reads the results from the helpers'
// transforms and public fields. Each test builds its objects in code, steps so that the components
// update, then changes the input or the scene and steps again, so the order of set, step and check
// matters.
class HelpersTest : public lantern_test::EngineTest {
 protected:
  static void Step(int frames = 1) { engine::Application::StepFrames(frames); }
  static engine::InputSource& Source() { return engine::Input::source(); }
};

TEST_F(HelpersTest, TheOrbitCameraTurnsOutsideTheTopLeftCornerWithinItsPitchLimits) {
  auto* target = GameObject::Create("Target");
  target->transform()->SetPosition(Vector3(0, 1, 0));
  auto* orbit = GameObject::Create("Camera")->AddComponent<touch_hud::OrbitCamera>();
  orbit->target = target->transform();
  Step();
  const float h = static_cast<float>(engine::Screen::height());
  // Both axes are deflected before the button goes down, so from here on the button and the
  // pointer's place decide whether the camera turns.
  Source().SetAxisOverride(touch_hud::OrbitCamera::kYawAxis, 1);
  Source().SetAxisOverride(touch_hud::OrbitCamera::kPitchAxis, -1);
  // Mouse y counts up from the bottom, so h - 100 is 100 pixels below the top edge, and with x at
  // 100 the pointer lies inside the corner. The later move to x 400 keeps this height.
  Source().SetMousePosition(Vector2(100, h - 100));
  Source().PressMouseButton(0);
  Step(5);
  EXPECT_EQ(orbit->yaw, 0) << "inside the corner";
  Source().SetMousePosition(Vector2(400, h - 100));
  Step();
  // The button is still held from inside the corner, so moving out is enough to turn: one frame
  // with the axis at 1 adds 5 degrees, where the five frames before added none.
  EXPECT_FLOAT_EQ(orbit->yaw, 5);
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_NEAR(Vector3::Distance(orbit->transform()->position(), target->transform()->position()), 10, 1e-4f);
  Step(100);
  // A hundred frames run well into the limit, and the exact comparison shows that the pitch is
  // held there without overshoot. A negative axis raises the pitch and a positive one lowers it.
  EXPECT_EQ(orbit->pitch, 80);
  Source().SetAxisOverride(touch_hud::OrbitCamera::kPitchAxis, 1);
  Step(100);
  EXPECT_EQ(orbit->pitch, -20);
  Source().ReleaseMouseButton(0);
  Step();
  EXPECT_TRUE(engine::Cursor::visible());
}

TEST_F(HelpersTest, TheZoomStepsInFrontOfAnObstacleAtOnceAndEasesBack) {
  auto* rig = GameObject::Create("Rig");
  auto* origin = GameObject::Create("Origin");
  origin->transform()->SetParent(rig->transform(), false);
  auto* camera = GameObject::Create("Camera");
  camera->transform()->SetParent(rig->transform(), false);
  camera->transform()->SetLocalPosition(Vector3(0, 0, -10));
  auto* zoom = camera->AddComponent<touch_hud::ClipAvoidingZoom>();
  zoom->origin = origin->transform();
  zoom->zoomMin = 0;
  zoom->zoomMax = 8;
  zoom->seekTime = 0.5f;
  Step();
  // With nothing in the way the camera keeps its own distance of 10, although zoomMax is 8.
  EXPECT_EQ(camera->transform()->localPosition(), Vector3(0, 0, -10));

  auto* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition(Vector3(0, 0, -5));
  wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 10, 0.2f));
  Step(2);
  // In front of the wall's near face (z -4.9), one unit on.
  EXPECT_NEAR(camera->transform()->localPosition().z, -3.9f, 1e-3f);

  engine::Object::DestroyImmediate(wall);
  Step();
  // One frame after the wall is gone the camera is still in front of -4.5, where a jump back would
  // already read -10. The 240 frames below give the ease far more than its seekTime of half a
  // second.
  EXPECT_GT(camera->transform()->localPosition().z, -4.5f) << "eases back";
  Step(240);
  EXPECT_NEAR(camera->transform()->localPosition().z, -10, 1e-3f);
}

TEST_F(HelpersTest, TheRotationClampSnapsBackToTheNearerLimit) {
  struct Case {
    float yaw;
    float kept;
  };
  for (const Case& c : {Case{45, 30}, Case{-50, -30}, Case{20, 20}}) {
    auto* object = GameObject::Create("Turret");
    auto* clamp = object->AddComponent<touch_hud::RotationClamp>();
    clamp->axis = 1;
    clamp->minAngle = -30;
    clamp->maxAngle = 30;
    Step();
    object->transform()->SetLocalEulerAngles(Vector3(0, c.yaw, 0));
    Step();
    // An angle of -30 may read back as 330; DeltaAngle from 0 folds it to -30, so both limits
    // compare with their sign.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, object->transform()->localEulerAngles().y), c.kept, 1e-3f) << c.yaw;
    engine::Object::DestroyImmediate(object);
  }
  auto* bad = GameObject::Create("Bad")->AddComponent<touch_hud::RotationClamp>();
  // Axes count from 0, so 3 lies past x, y and z. One error after two frames shows that the
  // complaint is not repeated every frame.
  bad->axis = 3;
  Step(2);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(HelpersTest, ATiltBallWithoutForceStaysPut) {
  auto* ball = GameObject::Create("Ball");
  ball->AddComponent<engine::SphereCollider>();
  auto* body = ball->AddComponent<engine::Rigidbody>();
  // Gravity would move the ball by itself; without it, the tilt component is what could set it in
  // motion under the acceleration given below.
  body->SetUseGravity(false);
  ball->AddComponent<touch_hud::TiltBall>();
  Source().SetAcceleration(Vector3(0.5f, -0.5f, -1));
  Step(30);
  EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(HelpersTest, TheFollowersTakeTheTargetsPlaceAtOnceOrEaseOnXAndYOnly) {
  auto* target = GameObject::Create("Target")->transform();
  target->SetPosition(Vector3(4, 2, 7));
  target->SetEulerAngles(Vector3(0, 90, 0));
  auto* follower = GameObject::Create("Follower")->AddComponent<touch_hud::PositionFollower>();
  follower->target = target;
  follower->copyFacing = true;
  auto* damped = GameObject::Create("Damped")->AddComponent<touch_hud::DampedFollow2D>();
  damped->target = target;
  // The z of -3 differs from the target's 7, so the last check can tell a kept z from a followed
  // one.
  damped->transform()->SetPosition(Vector3(0, 0, -3));
  Step();
  EXPECT_EQ(follower->transform()->position(), target->position());
  EXPECT_NEAR(Vector3::Angle(follower->transform()->forward(), target->forward()), 0, 0.01f);
  // One frame of the critically damped ease, each axis on its own velocity.
  float vx = 0, vy = 0;
  const float dt = engine::Time::deltaTime();
  const Vector3 eased = damped->transform()->position();
  // The expected value is one SmoothDamp step from 0 towards 4 with a smooth time of 0.3, no speed
  // cap and a velocity starting at zero. The y axis does the same towards 2.
  EXPECT_NEAR(eased.x, engine::Mathf::SmoothDamp(0, 4, vx, 0.3f, engine::Mathf::Infinity, dt), 1e-5f);
  EXPECT_NEAR(eased.y, engine::Mathf::SmoothDamp(0, 2, vy, 0.3f, engine::Mathf::Infinity, dt), 1e-5f);
  Step(180);
  EXPECT_NEAR(damped->transform()->position().x, 4, 0.01f);
  EXPECT_NEAR(damped->transform()->position().y, 2, 0.01f);
  EXPECT_EQ(damped->transform()->position().z, -3);
}

TEST_F(HelpersTest, TheObliqueCameraPutsItsNearPlaneOnTheLevelOfItsObject) {
  auto* level = GameObject::Create("Level")->transform();
  level->SetPosition(Vector3(3, 2, 0));
  auto* object = GameObject::Create("Camera");
  object->transform()->SetPosition(Vector3(0, 5, 0));
  // The camera is pitched, so its view axis is not square to the horizontal level: a near plane
  // lying on the level has to be slanted in view space.
  object->transform()->SetEulerAngles(Vector3(10, 0, 0));
  auto* camera = object->AddComponent<engine::Camera>();
  object->AddComponent<touch_hud::ObliqueClipCamera>()->clipLevelObject = level;
  Step();
  const engine::Matrix4x4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix();
  auto depth = [&clip](Vector3 world) {
    // The tested points lie in front of the camera, so w is positive and the division keeps the
    // order of depths.
    const engine::Vector4 h = clip * engine::Vector4(world.x, world.y, world.z, 1);
    return h.z / h.w;
  };
  // On the level (whatever the level object's x and z) the depth is the near plane's; the down
  // normal keeps what lies below and cuts away what lies above.
  EXPECT_NEAR(depth(Vector3(0, 2, 12)), -1, 1e-3f);
  EXPECT_NEAR(depth(Vector3(-2, 2, 20)), -1, 1e-3f);
  EXPECT_GT(depth(Vector3(0, 1, 12)), -1);
  EXPECT_LT(depth(Vector3(0, 3, 12)), -1);
}

}  // namespace camera_helpers_test
