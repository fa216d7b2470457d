// The joystick movers: speeds by variant, the jump rules, in-air control and the spawn place.
// The sticks are switched off so that the tests set their values, tap counts and fingers.

#include "touch_hud/StickMover.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/gui/GUITexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace stick_mover_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using touch_hud::StickMover;
using touch_hud::TouchJoystick;

// Fixture with a floor, two sticks and a camera. Body builds a mover and lets it land, the test
// writes stick values, and HorizontalSpeed or TakeOffs runs frames to measure the result.
class MoverTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* floor = GameObject::Create("Floor");
    // Lowered by half the box's height of 1, so the floor's top lies at y = 0.
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(400, 1, 400));
    moveStick = Stick("MoveStick");
    secondStick = Stick("SecondStick");
    auto* camera = GameObject::Create("Camera");
    // The 30 degree pitch gives camera-relative directions a vertical part, so flattening them
    // matters.
    camera->transform()->SetEulerAngles(Vector3(30, 90, 0));
    cameraTransform = camera->transform();
  }
  static TouchJoystick* Stick(const char* name) {
    auto* object = GameObject::Create(name);
    object->AddComponent<engine::GUITexture>();
    auto* stick = object->AddComponent<TouchJoystick>();
    stick->SetEnabled(false);
    return stick;
  }
  // Builds the mover on an inactive object so that it starts with its sticks, camera and pivot
  // assigned. Passing false leaves secondStick unset, which the tilt test relies on.
  template <typename T>
  T* Body(Vector3 at, bool withSecondStick = true) {
    auto* object = GameObject::Create("Body");
    object->SetActive(false);
    object->transform()->SetPosition(at);
    object->AddComponent<engine::CharacterController>();
    auto* pivot = GameObject::Create("Pivot");
    pivot->transform()->SetParent(object->transform(), false);
    T* mover = object->template AddComponent<T>();
    mover->moveStick = moveStick;
    if (withSecondStick) mover->secondStick = secondStick;
    mover->cameraTransform = cameraTransform;
    mover->cameraPivot = pivot->transform();
    object->SetActive(true);
    Step(10);  // settles on the floor
    return mover;
  }
  // Horizontal units a second over half a second.
  static Vector3 HorizontalSpeed(StickMover* mover) {
    const Vector3 from = mover->transform()->position();
    Step(30);
    Vector3 moved = mover->transform()->position() - from;
    moved.y = 0;
    return moved * 2;
  }
  // Take-offs from the floor within the frames.
  static int TakeOffs(StickMover* mover, int frames) {
    // Counts changes from grounded to airborne between frames, so a body that is in the air at the
    // start counts only once it has landed and left again.
    int count = 0;
    bool grounded = mover->controller->isGrounded();
    for (int i = 0; i < frames; ++i) {
      Step();
      const bool now = mover->controller->isGrounded();
      if (grounded && !now) ++count;
      grounded = now;
    }
    return count;
  }
  static void Step(int frames = 1) { engine::Application::StepFrames(frames); }

  TouchJoystick* moveStick = nullptr;
  TouchJoystick* secondStick = nullptr;
  engine::Transform* cameraTransform = nullptr;
};

TEST_F(MoverTest, TheCameraRelativeMoverGoesAlongTheFlattenedCameraDirection) {
  auto* mover = Body<touch_hud::CameraRelativeStick>(Vector3(0, 1, 0));
  moveStick->stickValue = Vector2(0.6f, -0.8f);
  Vector3 along = cameraTransform->TransformDirection(Vector3(0.6f, 0, -0.8f));
  along.y = 0;
  // Flattening shortens the unit direction to about 0.92, yet the speed must still be 4, so the
  // lost length may not slow the mover.
  const Vector3 speed = HorizontalSpeed(mover);
  EXPECT_NEAR(speed.magnitude(), 4, 0.05f);
  EXPECT_NEAR(Vector3::Angle(speed, along), 0, 0.5f);
  EXPECT_TRUE(mover->controller->isGrounded());
}

TEST_F(MoverTest, TheFirstPersonMoverSidestepsOnTiesAndBacksAwaySlowly) {
  struct Case {
    Vector2 stick;
    float speed;
  };
  // (0.5, 0.5) is a tie and must give the sidestep's 0.5, not a share of the forward 4; (0.4,
  // −0.5) leans backward and is just as slow.
  for (const Case& c : {Case{{0.5f, 0.5f}, 0.5f}, Case{{0.4f, -0.5f}, 0.5f}, Case{{0, 1}, 4}}) {
    auto* mover = Body<touch_hud::FirstPersonStick>(Vector3(0, 1, 0), false);
    moveStick->stickValue = c.stick;
    EXPECT_NEAR(HorizontalSpeed(mover).magnitude(), c.speed, 0.02f) << c.stick.x << ", " << c.stick.y;
    // The stick is shared, so a value left in it would push the next body while it settles.
    // Destroying the old body at once keeps it out of the next one's way.
    moveStick->stickValue = Vector2();
    GameObject::DestroyImmediate(mover->gameObject());
  }
}

TEST_F(MoverTest, AHeldDoubleTapJumpsOnceUnlessEveryGroundedFrameJumps) {
  struct Case {
    bool everyFrame;
    int takeOffs;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 3}}) {
    // The arms yield two different pointer types, so one is cast to StickMover* to give the
    // conditional a common type. Only the chosen body is built.
    StickMover* mover = c.everyFrame ? static_cast<StickMover*>(Body<touch_hud::PlayerRelativeStick>(Vector3(0, 1, 0)))
                                     : Body<touch_hud::CameraRelativeStick>(Vector3(0, 1, 0));
    // Strong enough to leave the floor against the gravity added on top.
    mover->jumpSpeed = 16;
    // Finger 0 with a tap count of 2 is the held double tap; −1 further down stands for no finger.
    secondStick->activeFingerId = 0;
    secondStick->tapCounter = 2;
    EXPECT_GE(TakeOffs(mover, 360), c.takeOffs) << c.everyFrame;
    if (!c.everyFrame) {
      EXPECT_EQ(TakeOffs(mover, 360), 0) << "re-armed only by a release";
    }
    secondStick->activeFingerId = -1;
    secondStick->tapCounter = 0;
    // The mover needs a frame to notice the release and set canJump again.
    Step();
    if (!c.everyFrame) {
      EXPECT_TRUE(mover->canJump);
    }
    GameObject::DestroyImmediate(mover->gameObject());
  }
}

TEST_F(MoverTest, InTheAirTheStickMovesAQuarterAndAStartTakesTheSpawnPlace) {
  // The spawn object must exist before the body starts. From height 50 the mover is still falling
  // through the 10 settling and 30 measuring frames.
  auto* spawn = GameObject::Create(StickMover::kSpawnObjectName);
  spawn->transform()->SetPosition(Vector3(3, 50, 0));
  auto* mover = Body<touch_hud::CameraRelativeStick>(Vector3(0, 1, 0));
  EXPECT_NEAR(mover->transform()->position().x, 3, 1e-4f);
  EXPECT_FALSE(mover->controller->isGrounded());
  moveStick->stickValue = Vector2(0, 1);
  EXPECT_NEAR(HorizontalSpeed(mover).magnitude(), 5 * 0.25f, 0.02f);
}

TEST_F(MoverTest, WithoutASecondStickTheFirstPersonMoverTurnsByTiltingTheDevice) {
  auto* mover = Body<touch_hud::FirstPersonStick>(Vector3(0, 1, 0), false);
  struct Case {
    Vector3 acceleration;
    Vector2 turn;
  };
  // Pitch needs x and z both negative: the rolled cases have x at 0 and expect none, and neither
  // does the case with z at 0.5.
  const Case cases[] = {
      {{-0.8f, 0, -0.5f}, {0, 0.5f}},      // tipped back past the upper threshold
      {{-0.2f, 0, -0.5f}, {0, -0.5f}},     // forward past the lower one
      {{-0.5f, 0, -0.5f}, {0, 0}},         // between the two
      {{-0.8f, 0, 0.5f}, {0, 0}},          // face down: no pitch
      {{0, 0.55f, -0.5f}, {-0.5f, 0}},     // rolled to the side
      {{0, 0.05f, -0.5f}, {0, 0}},         // within the side threshold
  };
  for (const Case& c : cases) {
    engine::Input::source().SetAcceleration(c.acceleration);
    Step();
    EXPECT_NEAR(mover->TiltValue().x, c.turn.x, 1e-5f) << c.acceleration.x << " " << c.acceleration.y;
    EXPECT_NEAR(mover->TiltValue().y, c.turn.y, 1e-5f) << c.acceleration.x << " " << c.acceleration.y;
  }
  // Half the tilt each way for a second: the body turns by half the yaw speed, the pivot against
  // the pitch by half the pitch speed.
  engine::Input::source().SetAcceleration(Vector3(-0.8f, 0.55f, -0.5f));
  // One frame puts the new tilt of (−0.5, 0.5) into effect before the starting angles are read.
  Step();
  const float yaw = mover->transform()->eulerAngles().y;
  const float pitch = mover->cameraPivot->localEulerAngles().x;
  Step(60);
  // DeltaAngle copes with the wrap at 360: a yaw going from 0 to 335 counts as −25, half of a yaw
  // speed of 50.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, mover->transform()->eulerAngles().y), -25, 0.5f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(pitch, mover->cameraPivot->localEulerAngles().x), -12.5f, 0.5f);
}

TEST_F(MoverTest, ThePlayerRelativePivotEasesAsideOnSidestepsAndBackOnBackingAway) {
  auto* mover = Body<touch_hud::PlayerRelativeStick>(Vector3(0, 1, 0));
  struct Case {
    Vector2 stick;
    float x, z;
  };
  // Sideways the pivot goes to −0.5 times the stick's x, so −0.6 gives 0.3. Backward it goes to
  // 0.75 times y, while forward leaves z at 0. One mover runs through the cases, so the later ones
  // also check the return from the offset before.
  for (const Case& c : {Case{{1, 0}, -0.5f, 0}, Case{{0, -1}, 0, -0.75f}, Case{{0, 1}, 0, 0}, Case{{-0.6f, 0.2f}, 0.3f, 0}}) {
    moveStick->stickValue = c.stick;
    // Four seconds give the easing time to come within 0.01 of its goal.
    Step(240);
    const Vector3 local = mover->cameraPivot->localPosition();
    EXPECT_NEAR(local.x, c.x, 0.01f) << c.stick.x << ", " << c.stick.y;
    EXPECT_NEAR(local.z, c.z, 0.01f) << c.stick.x << ", " << c.stick.y;
  }
}

}  // namespace stick_mover_test
