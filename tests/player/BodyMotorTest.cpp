/*
 * Runs two player motors, one over a CharacterController and one over a CapsuleCollider, against
 * the same kind of event hub. Each test builds its player with ControllerPlayer or CapsulePlayer,
 * which fill the fixture's shared pointers, and then steps a frame before reading the measures.
 * The tests check how sizes follow from the standing height, how Crouch on the hub resizes the
 * collider and restores it, and how ground contact, a disabled controller or a trigger collider
 * changes the response.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "framework/LayerUtility.h"
#include "framework/PlayerEventHub.h"
#include "player/CapsuleMotor.h"
#include "player/CharacterControllerMotor.h"
#include "support/EngineTest.h"

namespace body_motor_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using player::CapsuleMotor;
using player::CharacterControllerMotor;
using player::PlayerMotor;

// A floor whose top is at y = 0; the player's root holds the hub, its body object the motor.
class BodyMotorTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* floor = GameObject::Create("floor");
    // The box is one unit high and centred here, so its top is at -0.5 + 0.5 = 0.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({50, 1, 50});
  }

  // Overwrites root_ and hub_, so a test that builds a second player must destroy the first root
  // beforehand, while it still has the pointer.
  void NewRoot(Vector3 position) {
    root_ = GameObject::Create("player");
    root_->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    root_->transform()->SetPosition(position);
    hub_ = root_->AddComponent<framework::PlayerEventHub>();
  }

  CharacterControllerMotor* ControllerPlayer(Vector3 position) {
    NewRoot(position);
    controller_ = root_->AddComponent<engine::CharacterController>();
    controller_->SetHeight(1.8f);
    // Differs on purpose from the 0.45 that the motor derives from a height of 1.8, so a derived
    // radius can be told from the configured one.
    controller_->SetRadius(0.2f);
    return root_->AddComponent<CharacterControllerMotor>();
  }

  // Puts the motor on a child of the hub's object. The collider is fully set up, trigger flag
  // included, before the motor is added.
  CapsuleMotor* CapsulePlayer(Vector3 position, bool trigger = false) {
    NewRoot(position);
    auto* body = GameObject::Create("body");
    body->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    body->transform()->SetParent(root_->transform());
    // A non-zero offset, so that the motor's move of the body to the root can be seen.
    body->transform()->SetLocalPosition({0.5f, 0.5f, 0});
    capsule_ = body->AddComponent<engine::CapsuleCollider>();
    capsule_->SetHeight(1.8f);
    capsule_->SetRadius(0.2f);
    capsule_->SetIsTrigger(trigger);
    return body->AddComponent<CapsuleMotor>();
  }

  GameObject* root_ = nullptr;
  framework::PlayerEventHub* hub_ = nullptr;
  engine::CharacterController* controller_ = nullptr;
  engine::CapsuleCollider* capsule_ = nullptr;
};

// Both motors must give the same numbers from a height of 1.8: centre 1.8 / 2 = 0.9, crouching
// height 0.9, crouching centre 0.45 and radius 1.8 / 4 = 0.45.
TEST_F(BodyMotorTest, AStandingHeightGivesTheRadiusCentreAndCrouchingSize) {
  for (bool capsule : {false, true}) {
    SCOPED_TRACE(capsule ? "capsule" : "controller");
    // The two branches return different pointer types, so one is cast to the base class to give
    // the conditional a common type.
    PlayerMotor* motor = capsule ? static_cast<PlayerMotor*>(CapsulePlayer({0, 0.05f, 0}))
                                 : ControllerPlayer({0, 0.05f, 0});
    Application::Step();
    EXPECT_FLOAT_EQ(motor->StandingHeight(), 1.8f);
    EXPECT_EQ(motor->StandingCentre(), Vector3(0, 0.9f, 0));
    EXPECT_FLOAT_EQ(motor->CrouchHeight(), 0.9f);
    EXPECT_EQ(motor->CrouchCentre(), Vector3(0, 0.45f, 0));
    EXPECT_FLOAT_EQ(hub_->Radius->Get(), 0.45f);
    EXPECT_FLOAT_EQ(hub_->Height->Get(), 1.8f);

    hub_->Crouch->TryBegin();
    EXPECT_FLOAT_EQ(hub_->Height->Get(), 0.9f);
    Vector3 centre = capsule ? capsule_->center() : controller_->center();
    // The centre drops along with the height, so the bottom stays in place: 0.45 - 0.9 / 2 = 0, as
    // 0.9 - 1.8 / 2 = 0 when standing.
    EXPECT_EQ(centre, Vector3(0, 0.45f, 0));
    hub_->Crouch->End();
    EXPECT_FLOAT_EQ(hub_->Height->Get(), 1.8f);
    centre = capsule ? capsule_->center() : controller_->center();
    EXPECT_EQ(centre, Vector3(0, 0.9f, 0));
    EXPECT_EQ(log.ErrorCount(), 0);
    // Removed at once, so the next pass does not share the spot with this player.
    GameObject::DestroyImmediate(root_);
  }
}

TEST_F(BodyMotorTest, AFreeFlyingBodyCrouchesOnlyOnTheGround) {
  auto* motor = ControllerPlayer({0, 0.05f, 0});
  motor->FreeFly = true;
  motor->CaptureDefaultState();  // the Crouch state recombines the settings from the default
  Application::Step();
  motor->transform()->SetPosition({0, 5, 0});
  // Refreshes the ground state for the new position without running a frame, in which the body
  // could move.
  motor->DetectGroundNow();
  ASSERT_FALSE(motor->Grounded());
  hub_->Crouch->TryBegin();
  EXPECT_FLOAT_EQ(controller_->height(), 1.8f);
  // The activity did begin in the air although the height stayed at 1.8, so it is ended here to
  // let the second TryBegin start it afresh on the ground.
  hub_->Crouch->End();
  motor->transform()->SetPosition({0, 0.05f, 0});
  motor->DetectGroundNow();
  ASSERT_TRUE(motor->Grounded());
  hub_->Crouch->TryBegin();
  EXPECT_FLOAT_EQ(controller_->height(), 0.9f);
}

TEST_F(BodyMotorTest, TheControllerAnswersMoveStepOffsetAndSlopeLimit) {
  auto* motor = ControllerPlayer({0, 3, 0});
  // The limits are set before the first step, and the hub must report these values, not defaults.
  controller_->SetStepOffset(0.4f);
  controller_->SetSlopeLimit(50);
  Application::Step();
  EXPECT_EQ(motor->Controller(), controller_);
  EXPECT_FLOAT_EQ(hub_->StepOffset->Get(), 0.4f);
  EXPECT_FLOAT_EQ(hub_->SlopeLimit->Get(), 50);
  Vector3 start = motor->Position();
  hub_->Move->Send(Vector3(1, 0, 0));
  EXPECT_NEAR(motor->Position().x, start.x + 1, 1e-4);
  // With the controller off, the second Move has to be dropped without an error: x stays at start
  // + 1 and does not reach start + 2.
  controller_->SetEnabled(false);
  hub_->Move->Send(Vector3(1, 0, 0));
  EXPECT_NEAR(motor->Position().x, start.x + 1, 1e-4);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(BodyMotorTest, TheCapsuleSitsAtTheRootAndCanBeSwitchedOff) {
  auto* motor = CapsulePlayer({2, 0.05f, 0});
  Application::Step();
  // The local offset of (0.5, 0.5, 0) given by CapsulePlayer must be gone after the first frame.
  EXPECT_EQ(capsule_->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(motor->Capsule(), capsule_);
  motor->EnableCollider(false);
  EXPECT_FALSE(capsule_->enabled());
  motor->EnableCollider(true);
  EXPECT_TRUE(capsule_->enabled());
}

// With a trigger the motor reports no capsule, and its height and the hub's radius read 0. The
// collider keeps its own 0.2 radius, and crouching leaves its height at 1.8.
TEST_F(BodyMotorTest, ATriggerCapsuleCountsAsNoCollider) {
  auto* motor = CapsulePlayer({0, 0.05f, 0}, true);
  Application::Step();
  EXPECT_EQ(motor->Capsule(), nullptr);
  EXPECT_EQ(motor->StandingHeight(), 0);
  EXPECT_FLOAT_EQ(capsule_->radius(), 0.2f);
  EXPECT_EQ(hub_->Radius->Get(), 0);
  hub_->Crouch->TryBegin();
  EXPECT_FLOAT_EQ(capsule_->height(), 1.8f);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace body_motor_test
