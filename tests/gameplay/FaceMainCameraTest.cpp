/*
 * Turns the main camera, steps a frame and checks that the sign has taken over its pitch and yaw
 * with a roll of zero. Without a camera the sign keeps its own pitch and yaw and loses just the
 * roll.
 */
#include "gameplay/world/FaceMainCamera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace face_main_camera_test {

using engine::GameObject;
using engine::Vector3;

class FaceMainCameraTest : public lantern_test::EngineTest {};

// DeltaAngle takes the shortest way round the circle, so an angle read back as 350 matches an
// expected -10.
void ExpectAngles(const Vector3& actual, const Vector3& expected) {
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(engine::Mathf::DeltaAngle(actual[axis], expected[axis]), 0, 0.01f) << axis;
}

TEST_F(FaceMainCameraTest, FollowsTheCamerasPitchAndYawButNeverItsRoll) {
  auto* eye = GameObject::Create("Main Camera");
  eye->SetTag(engine::Camera::kMainCameraTag);
  eye->AddComponent<engine::Camera>();
  eye->transform()->SetEulerAngles(Vector3(20, 40, 30));
  auto* sign = GameObject::Create("Sign")->AddComponent<gameplay::FaceMainCamera>();
  engine::Application::Step();
  // Nothing here assigned the target: the component found the tagged camera by itself.
  EXPECT_EQ(sign->FaceTarget.get(), eye->transform());
  ExpectAngles(sign->transform()->eulerAngles(), Vector3(20, 40, 0));

  eye->transform()->SetEulerAngles(Vector3(-10, 200, -30));
  engine::Application::Step();
  ExpectAngles(sign->transform()->eulerAngles(), Vector3(-10, 200, 0));
}

TEST_F(FaceMainCameraTest, WithoutACameraOnlyDropsItsOwnRoll) {
  auto* sign = GameObject::Create("Sign");
  sign->transform()->SetEulerAngles(Vector3(10, 50, 30));
  sign->AddComponent<gameplay::FaceMainCamera>();
  engine::Application::Step();
  ExpectAngles(sign->transform()->eulerAngles(), Vector3(10, 50, 0));
}

}  // namespace face_main_camera_test
