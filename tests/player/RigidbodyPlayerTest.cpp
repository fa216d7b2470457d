/*
 * Drives a rigidbody player both through whole engine frames and by calling FixedUpdate or Update
 * directly. Direct calls isolate one piece of per-step arithmetic, such as drag, jump timing or
 * tilt decay, while whole frames are used where input or a real collision has to reach the
 * components. The fixture builds the ground and the player and steps once, so the components have
 * started before a test changes their state. The landing test joins the controller, head bob,
 * camera and audio source in one fall.
 */
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerHeadBob.h"
#include "player/RigidbodyPlayerController.h"
#include "support/EngineTest.h"

namespace rigidbody_player_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using player::PlayerHeadBob;
using player::RigidbodyPlayerController;

// Ground whose top is at y = 0 and a player whose feet are at its object's position.
class RigidbodyPlayerTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* ground = GameObject::Create("ground");
    ground->SetTag(RigidbodyPlayerController::kGroundTag);
    // The box is 1 high and centred on its object, so its top is at -0.5 + 0.5 = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({50, 1, 50});
    auto* go = GameObject::Create("player");
    go->transform()->SetPosition({0, 0.01f, 0});
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    // Half of the height 2 lies on either side of this centre, so the capsule spans 0 to 2 above
    // the object's position.
    capsule->SetCenter({0, 1, 0});
    capsule->SetHeight(2);
    body_ = go->AddComponent<engine::Rigidbody>();
    audio_ = go->AddComponent<engine::AudioSource>();
    controller_ = go->AddComponent<RigidbodyPlayerController>();
    controller_->StepClip = engine::AudioClip::Create("step", 4410, 1, 22050);
    controller_->LandingClip = engine::AudioClip::Create("land", 4410, 1, 22050);
    Application::Step();
  }

  engine::Rigidbody* body_ = nullptr;
  engine::AudioSource* audio_ = nullptr;
  RigidbodyPlayerController* controller_ = nullptr;
};

TEST_F(RigidbodyPlayerTest, StandingStillRaisesDragToAHundredAndInputResetsIt) {
  EXPECT_TRUE(body_->freezeRotation());
  EXPECT_FLOAT_EQ(controller_->MoveSpeedLimit, controller_->WalkSpeed);
  body_->SetDrag(2);
  // Each direct call adds 10 to the drag, and the step from 92 stops at 100 instead of reaching
  // 102. The repeated 100 checks that the limit holds.
  for (float expected : {12.f, 22.f, 32.f, 42.f, 52.f, 62.f, 72.f, 82.f, 92.f, 100.f, 100.f}) {
    controller_->FixedUpdate();
    EXPECT_FLOAT_EQ(body_->drag(), expected);
  }
  EXPECT_TRUE(controller_->grounded);
  engine::Input::source().SetAxisOverride(RigidbodyPlayerController::kHorizontalAxis, 1);
  Application::Step();
  controller_->FixedUpdate();
  // Input brings the drag back to 2 at once, not down in steps of 10.
  EXPECT_FLOAT_EQ(body_->drag(), 2);
}

TEST_F(RigidbodyPlayerTest, HoldingJumpJumpsOncePerSecondOfFixedSteps) {
  engine::Input::source().PressKey(engine::KeyCode::Space);
  Application::Step();
  ASSERT_FALSE(controller_->canJump) << "the frame's own fixed steps jumped";
  controller_->canJump = true;
  std::vector<int> jumps;
  for (int i = 0; i < 100; ++i) {
    // Clearing the velocity before each call means that a value above 4 can come only from a jump
    // made in that call.
    body_->SetVelocity(Vector3::zero());
    controller_->FixedUpdate();
    if (body_->velocity().y > 4) jumps.push_back(i);
  }
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_EQ(jumps[0], 0);
  // At 0.02 s per fixed step, one second is 50 calls. The loop covers calls 0 to 99, so a third
  // jump near 100 falls outside it.
  EXPECT_NEAR(jumps[1], 50, 1);
}

TEST_F(RigidbodyPlayerTest, HeadBobTiltRisesTowardItsTargetAndDecays) {
  auto* rig = GameObject::Create("rig")->AddComponent<PlayerHeadBob>();
  Application::Step();
  EXPECT_FLOAT_EQ(rig->Sensitivity, 1500);
  rig->SetLandingTilt(0, 6, 0, 6);
  rig->Update();
  // The tilt moves by 0.02 * 6 = 0.12 of the target, giving 0.72, and the target itself drops by
  // 0.12 to 5.88. The tilt uses the target from before that drop, since 5.88 * 0.12 = 0.7056 would
  // miss the tolerance.
  EXPECT_NEAR(rig->tiltB, 6 * 0.02f * 6, 1e-5f);
  EXPECT_NEAR(rig->tiltBTarget, 6 - 0.02f * 6, 1e-5f);
  EXPECT_NEAR(rig->transform()->localEulerAngles().x, rig->tiltB, 1e-3f);
  for (int i = 0; i < 200; ++i) rig->Update();
  // From 5.88 at 0.12 per update, zero is about 49 updates away, so 200 are plenty. The tolerance
  // is one such step.
  EXPECT_NEAR(rig->tiltBTarget, 0, 0.12f);
  EXPECT_FLOAT_EQ(rig->tiltA, 0);
}

TEST_F(RigidbodyPlayerTest, AHardLandingOnTheGroundTiltsTheRigDropsTheHeadAndSounds) {
  auto* camera = GameObject::Create("camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  camera->transform()->SetPosition({0, 1.8f, 0});
  auto* head = GameObject::Create("head");
  auto* rig = GameObject::Create("rig")->AddComponent<PlayerHeadBob>();
  rig->Head = head->transform();
  PlayerHeadBob::instance = rig;
  Application::Step();
  rig->SetEnabled(false);  // keep the tilt where the landing put it

  // Dropped from 4 units, the body meets the ground well above the threshold speed of 2.
  body_->transform()->SetPosition({0, 4, 0});
  body_->SetVelocity(Vector3::zero());
  float tilt = 0;
  // Stops at the first frame with a non-zero target. If no landing comes within 120 frames, tilt
  // stays 0 and the assertion below fails.
  for (int frame = 0; frame < 120 && tilt == 0; ++frame) {
    Application::Step();
    tilt = rig->tiltBTarget;
  }
  ASSERT_GT(tilt, 4.0f) << "target tilt is twice the landing speed";
  EXPECT_EQ(rig->tiltA, 0.0f);
  float speed = tilt / 2;
  // The drop is measured from the camera's height of 1.8. A landing speed of 8 would give a target
  // tilt of 16 and a head height of 1.8 - 1.2 = 0.6.
  EXPECT_NEAR(head->transform()->position().y, 1.8f - 0.15f * speed, 1e-4f);
  ASSERT_FALSE(audio_->oneShotHistory().empty());
  EXPECT_EQ(audio_->oneShotHistory().back().get(), controller_->LandingClip.get());
}

}  // namespace rigidbody_player_test
