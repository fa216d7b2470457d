/*
 * Checks climbing a ladder from mounting to letting go, with a real player rig, motor and camera.
 * A use first glides the player to the ladder, and only when the glide is over does Climbing
 * become true; Mount waits for that, and most tests start from there. The climb input comes from a
 * field of the fixture, so a test steers by setting it and stepping frames. Letting go is seen in
 * the Climb activity, the returned controls and the push recorded by the ladder subclass.
 */
#include "gameplay/interaction/ClimbInteractable.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonInput.h"
#include "player/FirstPersonMotor.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace climb_interactable_test {

using engine::Application;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using gameplay::ClimbInteractable;

// Keeps the push it gave on letting go: the motor spends it within a step.
class RecordingLadder : public ClimbInteractable {
  LANTERN_OBJECT(RecordingLadder, ClimbInteractable)
  Vector3 push;
  // The base runs first because it gives the push; reading the motor's force right afterwards
  // catches it before a step can spend it. With a motor of another type the old value stays.
  void OnClimbStop() override {
    ClimbInteractable::OnClimbStop();
    if (auto* motor = dynamic_cast<player::FirstPersonMotor*>(Motor.get())) push = motor->ExternalForce();
  }
};
LANTERN_REGISTER(RecordingLadder) {}

// A first-person player on the floor at the origin, facing +z, and a ladder six high whose rungs
// face it 1.5 ahead. The climbing input is the test's.
class ClimbInteractableTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig = gameplay_test::PlayerRig::Begin("Player");
    rig.Activate();
    hub = rig.hub;
    motor = rig.object->GetComponent<player::FirstPersonMotor>();
    // The getter reads the field anew on each call, so a test can change the input in the middle
    // of a climb.
    hub->ClimbInput->Get = engine::Delegate<float()>::Lambda([this] { return climbInput; });
    // Centred at height 3 and six high, the ladder spans 0 to 6; 0.2 deep at z 1.5, its near face
    // lies at 1.4. The half turn below points its forward back at the player.
    GameObject* object = gameplay_test::Box("Ladder", Vector3(0, 3, 1.5f), Vector3(1, 6, 0.2f));
    object->transform()->SetEulerAngles(Vector3(0, 180, 0));
    ladderCollider = object->GetComponent<engine::Collider>();
    ladder = object->AddComponent<RecordingLadder>();
    ladder->Sounds.StepClips = {gameplay_test::Clip("rung", 0.1f)};
    Application::StepFrames(3);
  }
  // Uses the ladder and waits out the glide onto it.
  void Mount() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(ladder->TryUse(hub));
    for (int frame = 0; frame < 120 && !ladder->Climbing; ++frame) Application::Step();
    ASSERT_TRUE(ladder->Climbing);
  }
  // Steps until the condition holds, at most the seconds given; false when it never did.
  bool StepUntil(const std::function<bool()>& condition, float seconds) {
    // A step comes before each check, so even a condition that already holds costs one frame.
    for (float t = 0; t < seconds; t += Application::frameDelta()) {
      Application::Step();
      if (condition()) return true;
    }
    return false;
  }
  float Height() const { return rig.object->transform()->position().y; }

  gameplay_test::PlayerRig rig;
  framework::FirstPersonEventHub* hub = nullptr;
  player::FirstPersonMotor* motor = nullptr;
  engine::Collider* ladderCollider = nullptr;
  RecordingLadder* ladder = nullptr;
  float climbInput = 0;
};

TEST_F(ClimbInteractableTest, MountingTakesAwayControlsAndGravityAndHoldsTheYawFacingTheLadder) {
  Mount();
  EXPECT_FALSE(rig.input->AllowGameplayInput);
  EXPECT_EQ(hub->Interactable->Get().AsObject(), nullptr) << "the ladder is no use the manager could end";
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(rig.controller, ladderCollider));
  Application::StepFrames(3);
  EXPECT_EQ(motor->GravityModifier, 0);
  // The view may swing 90 degrees to either side of the yaw that faces the ladder.
  EXPECT_EQ(rig.camera->YawRange, Vector2(ladder->MountLook.y - 90, ladder->MountLook.y + 90));
  EXPECT_EQ(rig.camera->PitchRange, Vector2(90, -90));
  // From the near face at 1.4, a z of 0.4 leaves a gap of 1.
  EXPECT_NEAR(rig.object->transform()->position().z, 0.4f, 0.05f) << "a climbing distance off the rungs";
}

TEST_F(ClimbInteractableTest, FromAboveTheGlideEndsAControllerHeightLowerLookingDownTheRungs) {
  // A ledge above the ladder's middle, clear of the glide's path.
  gameplay_test::Box("Ledge", Vector3(0, 3.5f, -1.25f), Vector3(2, 1, 1.5f));
  // The ledge's top is at 3.5 + 0.5 = 4, so the player drops the last 0.1 and needs the half
  // second to settle before the start height is read.
  hub->Position->Set(Vector3(0, 4.1f, -1));
  Application::StepSeconds(0.5f);
  const float start = Height();
  ladder->TurnPitchOnMount = true;
  Mount();
  // 1.8 is the height of the controller.
  EXPECT_NEAR(Height(), start - 1.8f, 0.1f);
  EXPECT_NEAR(hub->Rotation->Get().x, 45, 0.5f) << "facing the ladder from above";
}

TEST_F(ClimbInteractableTest, ClimbingStraightGoesUpAtTwelveWithStepsAtThreeTimesTheInterval) {
  Mount();
  climbInput = 1;
  hub->Rotation->Set(Vector2(80, hub->Rotation->Get().y));  // looking down changes nothing
  const float before = Height();
  Application::StepFrames(30);
  EXPECT_GT(Height(), before + 0.5f);
  ASSERT_TRUE(ladder->StepTimer.Active());
  // |5 / 1 × 0.02 × 5 / 4| × 3.
  EXPECT_FLOAT_EQ(ladder->StepTimer.Delay(), 0.375f);
  // Without input the player hangs still, and the step sounds must stop with the movement.
  climbInput = 0;
  Application::StepFrames(2);
  EXPECT_FALSE(ladder->StepTimer.Active());
}

TEST_F(ClimbInteractableTest, WithoutStraightClimbingALevelLookStillClimbsAndALookDownDescends) {
  ladder->StraightClimb = false;
  Mount();
  // Only the pitch is changed; the yaw from mounting is kept, so the player still faces the
  // ladder.
  hub->Rotation->Set(Vector2(0, hub->Rotation->Get().y));
  climbInput = 1;
  float before = Height();
  Application::StepFrames(30);
  EXPECT_GT(Height(), before + 0.1f) << "the factor never falls below 3/16";
  ASSERT_TRUE(ladder->StepTimer.Active());
  // |5 / (3/16) × 0.02 × 5 / 4|, not stretched.
  EXPECT_NEAR(ladder->StepTimer.Delay(), 0.667f, 0.001f);
  // The input is still 1: here the look decides the direction, and 60 degrees down turns the same
  // input into a descent.
  hub->Rotation->Set(Vector2(60, hub->Rotation->Get().y));
  before = Height();
  Application::StepFrames(10);
  EXPECT_LT(Height(), before);
}

TEST_F(ClimbInteractableTest, TooFastAnApproachIsRefused) {
  hub->Velocity->Set(Vector3(7.5f, 0, 0));
  // A refusal must leave nothing behind, neither a running Climb nor an interactable on the hub.
  EXPECT_FALSE(ladder->TryUse(hub));
  EXPECT_FALSE(hub->Climb->IsRunning());
  EXPECT_EQ(hub->Interactable->Get().AsObject(), nullptr);
}

TEST_F(ClimbInteractableTest, NearTheTopThePlayerIsLetGoForwardAndUpAndCannotRemountForASecond) {
  Mount();
  climbInput = 1;
  ASSERT_TRUE(StepUntil([this] { return !ladder->Climbing; }, 5));
  // 0.25 controller heights below the top of the six-high ladder.
  EXPECT_NEAR(Height(), 6 - 0.25f * 1.8f, 0.1f);
  const Vector3 forward = motor->transform()->forward();
  EXPECT_NEAR(ladder->push.y, 0.1f, 0.01f);
  // Measured along the player's own forward, so the check holds whatever yaw the climb ended with.
  EXPECT_NEAR(Vector3::Dot(ladder->push, forward), 0.4f, 0.04f);
  EXPECT_TRUE(rig.input->AllowGameplayInput);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(rig.controller, ladderCollider));

  EXPECT_FALSE(ladder->TryUse(hub)) << "within the remount delay";
  Application::StepSeconds(1.05f);
  // The player is moving after the push and the fall, and too high a speed would refuse the use
  // for a reason other than the delay tested here.
  hub->Velocity->Set(Vector3::zero());
  EXPECT_TRUE(ladder->TryUse(hub));
}

TEST_F(ClimbInteractableTest, AtTheBottomThePlayerIsPushedBackByHalf) {
  Mount();
  climbInput = -1;
  ASSERT_TRUE(StepUntil([this] { return !ladder->Climbing; }, 2));
  const Vector3 forward = motor->transform()->forward();
  // The negative sign means away from the ladder, as the player still faces it.
  EXPECT_NEAR(Vector3::Dot(ladder->push, forward), -0.1f, 0.01f);
  EXPECT_NEAR(ladder->push.y, 0, 1e-4f);
}

TEST_F(ClimbInteractableTest, ACrouchADeathOrAnotherUseLetsGo) {
  const std::pair<const char*, std::function<void()>> releases[] = {
      {"crouch", [this] { hub->Crouch->TryBegin(); }},
      {"death", [this] { hub->Dead->Begin(); }},
      {"used again", [this] { EXPECT_FALSE(ladder->TryUse(hub)); }},
  };
  for (const auto& [what, release] : releases) {
    SCOPED_TRACE(what);
    Mount();
    release();
    EXPECT_FALSE(hub->Climb->IsRunning());
    EXPECT_FALSE(ladder->Climbing);
    // Clears whichever state this round began, so the next Mount starts fresh; the 1.1 seconds
    // below outlast the one-second remount delay.
    hub->Dead->End();
    hub->Crouch->End();
    Application::StepSeconds(1.1f);
  }
}

TEST_F(ClimbInteractableTest, AClimbEndedDuringTheGlideNeverTurnsIntoClimbing) {
  ASSERT_TRUE(ladder->TryUse(hub));
  // One step leaves the player in the middle of the glide, with Climb running but Climbing still
  // false.
  Application::Step();
  hub->Climb->End();  // as a death stops the player's activities
  EXPECT_TRUE(rig.input->AllowGameplayInput);
  Application::StepSeconds(1);
  EXPECT_FALSE(ladder->Climbing);
}

TEST_F(ClimbInteractableTest, ClipsAreDrawnAwayFromTheLastOneUnlessNoOtherIsListed) {
  ladder->Sounds.Source = rig.audio;
  engine::Ref<engine::AudioClip> creak = gameplay_test::Clip("creak", 0.1f);
  // Both entries are the same clip, so there is no other to draw; each call must still play it
  // instead of searching on or staying silent.
  const std::vector<engine::Ref<engine::AudioClip>> twice{creak, creak};
  ladder->PlayRandomClip(twice);
  ladder->PlayRandomClip(twice);
  EXPECT_EQ(rig.audio->oneShotHistory().size(), 2u);

  const std::vector<engine::Ref<engine::AudioClip>> two{creak, gameplay_test::Clip("thud", 0.1f)};
  for (int i = 0; i < 6; ++i) ladder->PlayRandomClip(two);
  const auto& played = rig.audio->oneShotHistory();
  // Entries 0 and 1 came from the list above and 2 to 7 from this one, so starting at 3 compares
  // only draws from the two clips, which must alternate.
  for (size_t i = 3; i < played.size(); ++i) EXPECT_NE(played[i].get(), played[i - 1].get());
  EXPECT_EQ(rig.audio->pitch(), 1) << "only steps play at a random pitch";
}

}  // namespace climb_interactable_test
