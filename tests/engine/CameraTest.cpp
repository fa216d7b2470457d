/*
 * Converts points between screen, viewport and world space and checks that the conversions undo
 * one another. One test uses a tilted perspective camera, another an orthographic one with
 * parallel rays. Screen coordinates start at the bottom left, and their z is the distance along
 * the camera's forward axis. The rest checks that the pixel rect follows the screen size and which
 * camera counts as the main one.
 */
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

#include <string>

namespace camera_test {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

class CameraTest : public lantern_test::EngineTest {
 protected:
  static Camera* Make(const char* tag = Camera::kMainCameraTag) {
    auto* go = GameObject::Create("eye");
    go->SetTag(tag);
    // Moved and turned about two axes, so a conversion that skips the camera's position or
    // rotation cannot pass by chance.
    go->transform()->SetPosition(Vector3(1, 2, 3));
    go->transform()->SetEulerAngles(Vector3(10, 30, 0));
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ScreenRaysAndWorldToScreenAgreeAtTheCentreAndCorners) {
  Camera* cam = Make();
  const float w = 1280, h = 720;
  struct Case {
    float x, y;
    float angle;  // from the forward axis, by the 60° vertical field of view and the 16:9 aspect
  };
  // Half the vertical field is 30°. Sideways, atan(tan 30° * 16 / 9) is 45.7464°. A corner
  // combines both: atan(sqrt(0.5774² + 1.0264²)) is about 49.6635°.
  const Case cases[] = {{w / 2, h / 2, 0}, {w / 2, h, 30}, {w, h / 2, 45.7464f}, {0, 0, 49.6635f},
                        {w, 0, 49.6635f}, {0, h, 49.6635f}, {w, h, 49.6635f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    engine::Ray ray = cam->ScreenPointToRay(Vector3(c.x, c.y, 0));
    EXPECT_NEAR(Vector3::Angle(ray.direction, cam->transform()->forward()), c.angle, 1e-2);
    EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane(), 1e-4) << "starts on the near plane";
    // Points near and far along one ray must land on the pixel the ray came from.
    for (float d : {1.0f, 10.0f, 500.0f}) {
      Vector3 s = cam->WorldToScreenPoint(ray.GetPoint(d));
      EXPECT_NEAR(s.x, c.x, 1e-2);
      EXPECT_NEAR(s.y, c.y, 1e-2);
    }
    // Here z = 5 is a depth and not a length along the ray, so off the centre the point is further
    // than 5 from the camera.
    Vector3 world = cam->ScreenToWorldPoint(Vector3(c.x, c.y, 5));
    Vector3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.x, 1e-2);
    EXPECT_NEAR(back.y, c.y, 1e-2);
    EXPECT_NEAR(back.z, 5, 1e-4);
    EXPECT_NEAR(Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward()), 5, 1e-4)
        << "z is the distance along the camera's forward axis";
  }
  EXPECT_NEAR(cam->WorldToScreenPoint(cam->transform()->position() - cam->transform()->forward()).z, -1, 1e-5)
      << "behind the camera";
}

TEST_F(CameraTest, ViewportRectAndAspectFollowTheScreen) {
  Camera* cam = Make();
  // The right half of a 1280 by 720 screen: x starts at 0.5 * 1280 = 640 and the width is 640. The
  // viewport's centre is then 640 + 320 = 960.
  cam->SetRect(engine::Rect(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(cam->pixelRect(), engine::Rect(640, 0, 640, 720));
  EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
  Vector3 centre = cam->ViewportToScreenPoint(Vector3(0.5f, 0.5f, 2));
  EXPECT_EQ(centre, Vector3(960, 360, 2));
  // The rect is kept as fractions, so a new resolution changes the pixels with no further call on
  // the camera.
  engine::Screen::SetResolution(800, 600, false);
  EXPECT_EQ(cam->pixelRect(), engine::Rect(400, 0, 400, 600));
  EXPECT_EQ(cam->WorldToViewportPoint(cam->transform()->position() + cam->transform()->forward() * 3),
            Vector3(0.5f, 0.5f, 3));
}

// The touch UI's camera: orthographic, two world units high, at the origin.
TEST_F(CameraTest, OrthographicCameraMapsTheScreenOntoItsPlaneAndCastsParallelRays) {
  engine::Screen::SetResolution(1024, 768, true);
  auto* cam = GameObject::Create("ui camera")->AddComponent<Camera>();
  cam->SetOrthographic(true);
  // The size is half the visible height: 1 shows y from -1 to 1, and x from -aspect to aspect.
  cam->SetOrthographicSize(1);
  const float aspect = 1024.0f / 768.0f;
  struct Case {
    float x, y;     // screen pixels
    Vector3 world;  // at depth 0, on the camera's plane
  };
  // The last case is off both axes: 768 / 512 - 1 = 0.5 of the half width, and 192 / 384 - 1 =
  // -0.5 of the half height.
  const Case cases[] = {{0, 0, {-aspect, -1, 0}},   {1024, 0, {aspect, -1, 0}}, {0, 768, {-aspect, 1, 0}},
                        {1024, 768, {aspect, 1, 0}}, {512, 384, {0, 0, 0}},      {768, 192, {aspect / 2, -0.5f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Vector3 world = cam->ScreenToWorldPoint(Vector3(c.x, c.y, 0));
    EXPECT_NEAR(world.x, c.world.x, 1e-5);
    EXPECT_NEAR(world.y, c.world.y, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    Vector3 deeper = cam->ScreenToWorldPoint(Vector3(c.x, c.y, 5));
    EXPECT_NEAR(Vector3::Distance(deeper, world + Vector3(0, 0, 5)), 0, 1e-4) << "straight ahead of the same point";
    Vector3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.x, 1e-2);
    EXPECT_NEAR(back.y, c.y, 1e-2);
    EXPECT_NEAR(back.z, 0, 1e-5);

    engine::Ray ray = cam->ScreenPointToRay(Vector3(c.x, c.y, 0));
    EXPECT_NEAR(Vector3::Angle(ray.direction, Vector3::forward()), 0, 1e-3) << "every ray runs along the forward axis";
    // The ray starts on the near plane, straight ahead of the point at depth 0.
    EXPECT_NEAR(Vector3::Distance(ray.origin, world + Vector3(0, 0, cam->nearClipPlane())), 0, 1e-4);
  }

  cam->SetOrthographicSize(2);
  cam->transform()->SetPosition(Vector3(10, 0, 0));
  Vector3 corner = cam->ScreenToWorldPoint(Vector3(1024, 768, 0));
  // Doubling the size doubles the half width to 2 * 4 / 3, and the camera's x of 10 is added:
  // about 12.667.
  EXPECT_NEAR(corner.x, 10 + 2 * aspect, 1e-4);
  EXPECT_NEAR(corner.y, 2, 1e-5);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* first = Make();
  Camera* second = Make();
  Make("Untagged");
  EXPECT_EQ(Camera::main(), first);
  // Main is looked up anew on each call: disabling the first camera hands over to the second, and
  // enabling it again brings it back.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "the untagged camera is never main";
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  engine::Object::Destroy(first->gameObject());
  // Destroy takes effect during the step, so the check for no main camera comes after it.
  engine::Application::Step();
  EXPECT_EQ(Camera::main(), nullptr);
  // Only the untagged camera is left: the first is destroyed and the second is on an inactive
  // object, which takes it off the list.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace camera_test
