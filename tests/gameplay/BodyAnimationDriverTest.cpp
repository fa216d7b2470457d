// The full body's animation: bend weights, the lower body's lagging yaw, the speed parameters, the
// climbing pose, the look target in front of the head, the parameters written each update, the
// attack pose and the hub values the body answers.

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "gameplay/BodyRig.h"
#include "gameplay/body/BodyAnimationDriver.h"
#include "gameplay/body/BodyAnimatorParameters.h"
#include "support/EngineTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace body_animation_driver_test {

using body_test_rig::BodyRig;
using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using gameplay::BodyAnimationDriver;
using P = gameplay::BodyAnimatorParameters;

// Holds one rig and its driver. The tests set what the probe answers or start activities on the
// hub, then either step whole frames or call a single driver method, which keeps the other updates
// of a frame from changing the values under test.
class BodyAnimationDriverTest : public lantern_test::EngineTest {
 protected:
  // A woken third-person body of `bones` bones, one frame on.
  BodyAnimationDriver* Wake(int bones = 3) {
    // The driver is added between Begin and Wake, so it is already on the body when the rig wakes.
    // Tests that must change the body or the driver before that repeat these steps themselves.
    rig_ = BodyRig::Begin(bones);
    driver_ = rig_.AddDriver<BodyAnimationDriver>();
    rig_.Wake();
    Application::Step();
    return driver_;
  }

  // The player's root and look both turned to the yaw.
  void Look(float yaw, float pitch = 0) {
    // The probe's rotation holds pitch in x and yaw in y. Tests that set the probe alone turn the
    // look while the player's root keeps its heading.
    rig_.player->transform()->SetEulerAngles(Vector3(0, yaw, 0));
    rig_.probe->rotation = Vector2(pitch, yaw);
  }

  BodyRig rig_;
  BodyAnimationDriver* driver_ = nullptr;
};

// With n bones, bone i counted from the head weighs (n - i)^3 divided by the sum of all the cubes.
// Three bones give 27, 8 and 1 over 36, so the head takes three quarters of the bend and the
// weights add up to 1.
TEST_F(BodyAnimationDriverTest, BendWeightsAreCubesOfTheBonePlaceNormalisedHeadFirst) {
  struct Case {
    int bones;
    std::vector<float> weights;
  };
  const Case cases[] = {
      {1, {1}},
      {2, {8.0f / 9, 1.0f / 9}},
      {3, {27.0f / 36, 8.0f / 36, 1.0f / 36}},
      {4, {64.0f / 100, 27.0f / 100, 8.0f / 100, 1.0f / 100}},
  };
  // The weights depend on the chain passed in alone, so a bare object without rig or hub is enough
  // here.
  BodyAnimationDriver* driver = GameObject::Create("Body")->AddComponent<BodyAnimationDriver>();
  for (const Case& c : cases) {
    std::vector<engine::Ref<GameObject>> chain;
    for (int i = 0; i < c.bones; ++i) chain.emplace_back(GameObject::Create("Bone"));
    const std::vector<float> weights = driver->BuildBoneWeights(chain);
    ASSERT_EQ(weights.size(), c.weights.size()) << c.bones << " bones";
    for (size_t i = 0; i < weights.size(); ++i) EXPECT_NEAR(weights[i], c.weights[i], 1e-6f) << c.bones << " bones, " << i;
  }

  // A missing bone leaves the chain and the weights.
  std::vector<engine::Ref<GameObject>> gappy = {GameObject::Create("Head"), nullptr, GameObject::Create("Hips")};
  // The call edits the chain it is given: the null entry is erased, three entries become two, and
  // the weights are those of a two-bone chain. Chain and weights thus keep matching indices.
  const std::vector<float> weights = driver->BuildBoneWeights(gappy);
  EXPECT_EQ(gappy.size(), 2u);
  ASSERT_EQ(weights.size(), 2u);
  EXPECT_NEAR(weights[0] + weights[1], 1, 1e-6f);
}

TEST_F(BodyAnimationDriverTest, TheChainRunsHeadFirstAndFirstPersonReversesTheTargetWeights) {
  Wake();
  ASSERT_EQ(driver_->BoneChain.size(), 3u);
  // The rig lists its bones from the hips up and the chain runs the other way, so bones[2] is the
  // head and lands at index 0.
  EXPECT_EQ(driver_->BoneChain[0].get(), rig_.bones[2]);
  EXPECT_EQ(driver_->BoneChain[2].get(), rig_.bones[0]);
  EXPECT_NEAR(driver_->TargetWeights[0], 27.0f / 36, 1e-6f);

  // Reversed, the head's share drops from 27/36 to 1/36 and the hips take the 27/36.
  rig_.probe->firstPerson = true;
  Application::Step();
  EXPECT_NEAR(driver_->TargetWeights[0], 1.0f / 36, 1e-6f);
  EXPECT_NEAR(driver_->TargetWeights[2], 27.0f / 36, 1e-6f);

  // Aiming in the third person reverses them too, unless crouching.
  rig_.probe->firstPerson = false;
  // The pose flags are set on the animator and BendSpine is called alone, because a whole frame
  // would write both flags again from the hub, where neither activity is running.
  rig_.animator->SetBool(P::kZoomPose, true);
  driver_->BendSpine();
  EXPECT_NEAR(driver_->TargetWeights[0], 1.0f / 36, 1e-6f);
  rig_.animator->SetBool(P::kCrouchPose, true);
  driver_->BendSpine();
  EXPECT_NEAR(driver_->TargetWeights[0], 27.0f / 36, 1e-6f);
}

TEST_F(BodyAnimationDriverTest, TheWeightsEaseWhileMovingAndSnapToTheirTargetsOnceTheBodyHasStopped) {
  Wake();
  // The speed has to be there for some frames before the targets reverse; a standing body would
  // snap to them and leave no easing to observe.
  rig_.probe->velocity = Vector3(0, 0, 1);
  Application::StepFrames(3);
  rig_.hub->Zoom->Begin();  // the targets reverse
  Application::StepFrames(3);
  EXPECT_GT(std::fabs(driver_->CurrentWeights[0] - driver_->TargetWeights[0]), 0.01f) << "easing while moving";
  rig_.probe->velocity = Vector3::zero();
  Application::Step();  // this update still sees the body moving; it writes the stop
  EXPECT_GT(std::fabs(driver_->CurrentWeights[0] - driver_->TargetWeights[0]), 0.01f);
  // This update reads the stop written by the one before and copies the targets, which is why the
  // comparison below can ask for equality instead of closeness.
  Application::Step();
  for (size_t i = 0; i < driver_->CurrentWeights.size(); ++i)
    EXPECT_FLOAT_EQ(driver_->CurrentWeights[i], driver_->TargetWeights[i]) << i;
}

// The default head limit lies between 70 and 85 degrees, and the speed that counts as moving lies
// between 0.1 and 0.2. Crouching, attacking or zooming alone is not enough; crouching has to be
// combined with one of the other two.
TEST_F(BodyAnimationDriverTest, TheTargetYawFollowsTheRootOnlyBeyondTheHeadLimitOrWhenMovingOrCrouchAiming) {
  struct Case {
    const char* name;
    float lookOffset;
    float speed;
    bool crouch;
    bool attack;
    bool zoom;
    bool follows;
  };
  const Case cases[] = {
      {"85 degrees standing", 85, 0, false, false, false, true},
      {"70 degrees standing", 70, 0, false, false, false, false},
      {"70 degrees moving", 70, 0.2f, false, false, false, true},
      {"70 degrees at a walk of 0.1", 70, 0.1f, false, false, false, false},
      {"70 degrees crouching while attacking", 70, 0, true, true, false, true},
      {"70 degrees crouching while zooming", 70, 0, true, false, true, true},
      {"70 degrees crouching only", 70, 0, true, false, false, false},
      {"70 degrees attacking upright", 70, 0, false, true, false, false},
  };
  Wake();
  for (const Case& c : cases) {
    // All three activities are ended first, so that none carries over from the case before.
    rig_.hub->Crouch->End();
    rig_.hub->Attack->End();
    rig_.hub->Zoom->End();
    if (c.crouch) rig_.hub->Crouch->Begin();
    if (c.attack) rig_.hub->Attack->Begin();
    if (c.zoom) rig_.hub->Zoom->Begin();
    rig_.probe->velocity = Vector3(0, 0, c.speed);
    Look(c.lookOffset);
    // UpdateBodyYaw works on from the stored yaws, so both restart at 0. One call then moves the
    // target a tenth of the way: 85 degrees gives 8.5 and 70 gives 7.
    driver_->CurrentBodyYaw = 0;
    driver_->TargetBodyYaw = 0;
    driver_->UpdateBodyYaw();
    EXPECT_NEAR(driver_->HeadYawOffset, -c.lookOffset, 1e-3f) << c.name;
    EXPECT_NEAR(driver_->TargetBodyYaw, c.follows ? c.lookOffset * 0.1f : 0.0f, 1e-3f) << c.name;
  }
}

TEST_F(BodyAnimationDriverTest, ALookMoreThanARightAngleOffSnapsTheBodyToARightAngleFromTheRoot) {
  struct Case {
    float lookYaw;
    float bodyYaw;  // world angle, 0..360
  };
  // The body stops 90 degrees short of the look: 120 - 90 = 30, and -120 + 90 = -30, read back as
  // 330. A yaw of 200 is the same as -160, so it is approached from the other side and gives -70,
  // or 290.
  const Case cases[] = {{120, 30}, {-120, 330}, {200, 290}};
  Wake();
  for (const Case& c : cases) {
    Look(c.lookYaw);
    driver_->CurrentBodyYaw = 0;
    driver_->TargetBodyYaw = 0;
    driver_->UpdateBodyYaw();
    EXPECT_NEAR(rig_.body->transform()->eulerAngles().y, c.bodyYaw, 1e-3f) << c.lookYaw;
    // DeltaAngle takes the shorter way round, so 200 against -70 counts as 90 and not 270. The
    // check after it keeps the stored yaw from winding up beyond one turn.
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(c.lookYaw, driver_->CurrentBodyYaw)), 90, 1e-3f) << c.lookYaw;
    EXPECT_LE(std::fabs(driver_->CurrentBodyYaw), 360) << c.lookYaw;
  }
}

TEST_F(BodyAnimationDriverTest, SmallParametersAreWrittenAsZero) {
  Wake();
  // Not driven from this device: a walk maps 3.999999 to a forward parameter of 1.
  struct Case {
    float forwardFraction;
    float expected;
  };
  // The cases straddle the threshold: 0.03 itself still becomes 0, while 0.031 passes unchanged.
  // The negative case shows that the size counts and not the sign, so walking backwards is not cut
  // off.
  for (const Case c : {Case{0.02f, 0}, Case{0.03f, 0}, Case{0.031f, 0.031f}, Case{-0.5f, -0.5f}}) {
    rig_.probe->velocity = Vector3(0, 0, c.forwardFraction * BodyAnimationDriver::kRemoteWalkSpeed);
    driver_->ForwardParam = 0;
    driver_->UpdateSpeeds();
    EXPECT_NEAR(driver_->ForwardParam, c.expected, 1e-5f) << c.forwardFraction;
  }

  // A turn that has died away below 0.0001 is 0; one above stays.
  for (const float turn : {0.00005f, 0.0002f}) {
    // The next sample is put far into the future, so UpdateSpeeds keeps the target set here.
    // Target and parameter are equal, so easing has nothing to change and the cut-off alone
    // decides the result.
    driver_->NextTurnSample = 1e9f;
    driver_->TurnTarget = turn;
    driver_->TurnParam = turn;
    driver_->LastRootYaw = 45;  // the root has turned since: no decay
    driver_->UpdateSpeeds();
    EXPECT_FLOAT_EQ(driver_->TurnParam, turn < 0.0001f ? 0.0f : turn) << turn;
  }
}

TEST_F(BodyAnimationDriverTest, RidingAPlatformAsTheLocalPlayerKeepsTheTurnAtZero) {
  Wake();
  GameObject* platform = GameObject::Create("Platform");
  rig_.probe->platform = engine::Value(engine::Ref<GameObject>(platform));
  for (const bool local : {true, false}) {
    rig_.probe->locallyControlled = local;
    driver_->NextTurnSample = 1e9f;
    // Target 5 and parameter 1 leave the turn something to ease toward. Without local control it
    // rises above 1; for the local player on the platform the same values have to end at 0.
    driver_->TurnTarget = 5;
    driver_->TurnParam = 1;
    driver_->LastRootYaw = 45;
    driver_->UpdateSpeeds();
    if (local)
      EXPECT_EQ(driver_->TurnParam, 0);
    else
      EXPECT_GT(driver_->TurnParam, 1);
  }
}

TEST_F(BodyAnimationDriverTest, WithoutLocalControlTheForwardParameterReachesOneAtTheFixedTopSpeeds) {
  Wake();
  struct Case {
    const char* activity;
    float speed;
  };
  for (const Case c : {Case{"walk", 3.999999f}, Case{"run", 10.08f}, Case{"crouch", 1.44f}}) {
    // Run and crouch are ended before each case, so crouching is not measured against the top
    // speed of running. Walking is what remains when neither is active.
    rig_.hub->Run->End();
    rig_.hub->Crouch->End();
    if (std::string(c.activity) == "run") rig_.hub->Run->Begin();
    if (std::string(c.activity) == "crouch") rig_.hub->Crouch->Begin();
    rig_.probe->velocity = Vector3(0, 0, c.speed);
    Application::Step();
    EXPECT_FLOAT_EQ(driver_->ForwardParam, 1) << c.activity;
    EXPECT_FLOAT_EQ(rig_.animator->GetFloat(P::kForwardBlend), 1) << c.activity;
  }
}

// Dividing by a top speed of zero would give infinity, or NaN for 0 / 0, and the animator would
// receive it. The result has to be 0 both in the driver and in the parameter it writes.
TEST_F(BodyAnimationDriverTest, ATopSpeedOfZeroGivesAForwardParameterOfZeroInsteadOfNaN) {
  Wake();
  driver_->WalkMaxSpeed = 0;  // what the motor answers, with its error line, for a state it lacks
  rig_.probe->velocity = Vector3(0, 0, 2);
  Application::Step();
  EXPECT_EQ(driver_->ForwardParam, 0);
  EXPECT_FALSE(std::isnan(rig_.animator->GetFloat(P::kForwardBlend)));
  EXPECT_EQ(rig_.animator->GetFloat(P::kForwardBlend), 0);
}

TEST_F(BodyAnimationDriverTest, ClimbingInTheThirdPersonHoldsTheBodyAtRestPlusTheOffsetAndBendsNoBone) {
  rig_ = BodyRig::Begin(3);
  // The body gets a rest position other than zero before it wakes, so the checks can tell rest
  // plus offset from the offset alone.
  rig_.body->transform()->SetLocalPosition(Vector3(0, 0.1f, 0));
  driver_ = rig_.AddDriver<BodyAnimationDriver>();
  rig_.Wake();
  Look(30, 20);
  Application::StepFrames(3);
  EXPECT_FALSE(rig_.bones[2]->transform()->localRotation() == engine::Quaternion::identity()) << "bent";
  rig_.hub->Climb->Begin();
  Look(60, -20);
  // Several frames show that the offset of 0.6 is added to the rest position each time and does
  // not pile up; a sum would already stand at 1.2 in the second frame.
  for (int frame = 0; frame < 5; ++frame) {
    Application::Step();
    EXPECT_TRUE(rig_.body->transform()->localPosition() == Vector3(0, 0.1f, 0.6f)) << "frame " << frame;
  }
  // Left in the animation's pose.
  for (GameObject* bone : rig_.bones) EXPECT_TRUE(bone->transform()->localRotation() == engine::Quaternion::identity());
  rig_.hub->Climb->End();
  Application::Step();
  EXPECT_TRUE(rig_.body->transform()->localPosition() == Vector3(0, 0.1f, 0));
}

TEST_F(BodyAnimationDriverTest, TheChainBendsTowardTheLookAndSettlesThere) {
  Wake();
  // The body keeps facing +z while the look turns 60 degrees right and 20 down.
  driver_->MaxHeadYaw = 90;
  rig_.probe->rotation = Vector2(20, 60);
  Application::StepSeconds(3);
  const engine::Quaternion settled = rig_.bones[2]->transform()->rotation();
  // A full turn to the look would give x = sin 60 * cos 20, about 0.81. The bound of 0.5 asks for
  // most of that without fixing how the bend is shared along the chain.
  const Vector3 facing = settled * Vector3::forward();
  EXPECT_GT(facing.x, 0.5f) << "the head turns toward the look";
  Application::StepFrames(30);
  EXPECT_LT(engine::Quaternion::Angle(rig_.bones[2]->transform()->rotation(), settled), 0.5f)
      << "bent from the animation's pose each frame, not from the last bend";
}

// At a yaw of 150 the look direction has x = 0.5 and z = -0.87, behind a body that faces +z.
// LookTargetDepth keeps this negative depth, while LookTarget itself is moved to depth 0 and stays
// on the right-hand side.
TEST_F(BodyAnimationDriverTest, ALookPointBehindTheBodyIsBroughtLevelWithTheHeadFirst) {
  Wake();
  // The body faces +z; the look turns 150 degrees away, so its point lies behind the body.
  rig_.probe->rotation = Vector2(0, 150);
  driver_->BendSpine();
  EXPECT_LT(driver_->LookTargetDepth, 0);
  const Vector3 head = rig_.bones[2]->transform()->position();
  // Depth is measured along the body's own z axis from the head, so the offset is turned into the
  // body's space first.
  const Vector3 depth = rig_.body->transform()->InverseTransformDirection(driver_->LookTarget - head);
  EXPECT_NEAR(depth.z, 0, 1e-2f);
  EXPECT_GT(depth.x, 0);
}

TEST_F(BodyAnimationDriverTest, EachUpdateWritesSeventeenParametersInItsOrder) {
  Wake();
  // Every parameter a trigger: each write of a bool, int or float names its parameter.
  rig_.animator->SetRuntimeAnimatorController(body_test_rig::BodyController(true));
  // Cleared after the controller is exchanged, so that the lines read below come from this one
  // update.
  log.Clear();
  driver_->UpdateAnimatorParameters();
  std::vector<std::string> written;
  for (const auto& line : log.lines()) {
    // Takes the text between the first pair of single quotes as the parameter's name; lines
    // without a quote are passed over.
    const size_t open = line.text.find('\'');
    if (open != std::string::npos) written.push_back(line.text.substr(open + 1, line.text.find('\'', open + 1) - open - 1));
  }
  // kAttackPose is absent on purpose of the list: it is not among the values written by this
  // update but rises and falls with the attack.
  const std::vector<std::string> expected = {
      P::kRunPose,  P::kCrouchPose, P::kWeaponKind, P::kWeaponHold,      P::kSwitchPose, P::kReloadPose,
      P::kWalkPose, P::kClimbPose,  P::kZoomPose,   P::kGroundPose,      P::kMovePose,   P::kFirstPersonPose,
      P::kTurnBlend, P::kForwardBlend, P::kSideBlend, P::kPitchBlend, P::kVerticalBlend};
  EXPECT_EQ(written, expected);
}

TEST_F(BodyAnimationDriverTest, TheParametersFollowTheHub) {
  Wake();
  rig_.probe->weaponType = 2;
  rig_.probe->weaponGrip = 3;
  rig_.probe->rotation = Vector2(45, 0);
  rig_.probe->velocity = Vector3(0, 0, 1);
  rig_.hub->Run->Begin();
  rig_.hub->Reload->Begin();
  Application::Step();
  EXPECT_EQ(rig_.animator->GetInteger(P::kWeaponKind), 2);
  EXPECT_EQ(rig_.animator->GetInteger(P::kWeaponHold), 3);
  // The blend is the pitch over -90, so looking 45 degrees down gives -0.5.
  EXPECT_FLOAT_EQ(rig_.animator->GetFloat(P::kPitchBlend), -0.5f);
  EXPECT_TRUE(rig_.animator->GetBool(P::kRunPose));
  EXPECT_TRUE(rig_.animator->GetBool(P::kMovePose));
  EXPECT_TRUE(rig_.animator->GetBool(P::kReloadPose));
  EXPECT_FALSE(rig_.animator->GetBool(P::kGroundPose)) << "nothing under the body";

  // Falling eases the vertical blend toward -1.
  rig_.probe->velocity = Vector3(0, -3, 0);
  Application::Step();
  // One frame covers 3 times the frame's length, so at 0.02 seconds the blend would stand at
  // -0.06; a jump straight to -1 fails here.
  EXPECT_NEAR(rig_.animator->GetFloat(P::kVerticalBlend), -Time::deltaTime() * 3, 1e-5f);
}

TEST_F(BodyAnimationDriverTest, TheAttackPoseRisesWithAnAttackAndFallsHalfASecondAfterIt) {
  Wake();
  rig_.probe->weaponType = 1;
  rig_.hub->Attack->Begin();
  Application::Step();
  EXPECT_TRUE(rig_.animator->GetBool(P::kAttackPose));
  Application::StepSeconds(1);
  EXPECT_TRUE(rig_.animator->GetBool(P::kAttackPose)) << "held while the attack runs";
  rig_.hub->Attack->End();
  // 0.4 seconds lies inside the half second of delay, and the next wait brings the total to 0.6,
  // just past it.
  Application::StepSeconds(0.4f);
  EXPECT_TRUE(rig_.animator->GetBool(P::kAttackPose));
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(rig_.animator->GetBool(P::kAttackPose));

  // A weapon switch's end flushes a pending fall at once.
  rig_.hub->Attack->Begin();
  Application::Step();
  rig_.hub->Attack->End();
  Application::Step();
  // Asserts that the fall is still pending, since otherwise the flush below would have nothing to
  // prove.
  ASSERT_TRUE(driver_->PoseTimer.Active());
  rig_.hub->SetWeapon->Begin();
  rig_.hub->SetWeapon->End();
  Application::StepFrames(2);
  EXPECT_FALSE(rig_.animator->GetBool(P::kAttackPose));
}

TEST_F(BodyAnimationDriverTest, TheBodyAnswersItsYawAndTheLookPoint) {
  Wake();
  Look(40);
  // The getter answers the yaw the body's transform has now, 25, and not the look's 40. The setter
  // writes CurrentBodyYaw instead of the transform, so the two directions are checked in different
  // places.
  rig_.body->transform()->SetEulerAngles(Vector3(0, 25, 0));
  EXPECT_NEAR(rig_.hub->BodyYaw->Get(), 25, 1e-3f);
  rig_.hub->BodyYaw->Set(12);
  EXPECT_FLOAT_EQ(driver_->CurrentBodyYaw, 12);

  // The look point lies 1000 along the look from the head.
  rig_.probe->rotation = Vector2(0, 90);
  const Vector3 head = rig_.bones[2]->transform()->position();
  const Vector3 point = rig_.hub->LookPoint->Get();
  EXPECT_NEAR(point.x, head.x + 1000, 1e-2f);
  EXPECT_NEAR(point.z, head.z, 1e-2f);
  EXPECT_NEAR(driver_->GazeDirection().x, 1, 1e-4f);

  // Detached, the value goes back to its default.
  driver_->SetEnabled(false);
  EXPECT_TRUE(rig_.hub->LookPoint->Get() == Vector3::zero());
}

TEST_F(BodyAnimationDriverTest, AViewChangeResynchronisesTheLookPivotAndFlipsTheSnap) {
  Wake();
  Look(30, 10);
  Application::Step();
  EXPECT_FALSE(driver_->LookPivotDirty);
  // The check is that the flag flips, so its earlier value is remembered instead of assuming one.
  const bool snap = driver_->SnapWeights;
  driver_->LookPivot()->transform()->SetEulerAngles(Vector3(0, 0, 45));  // knocked off by the bend
  rig_.hub->ToggleView->Send();
  EXPECT_TRUE(driver_->LookPivotDirty);
  EXPECT_NE(driver_->SnapWeights, snap);
  // Syncing rebuilds the pivot's rotation from the look, pitch 10 and yaw 30, which also removes
  // the roll of 45, and then clears the dirty flag.
  driver_->SyncLookPivot();
  const Vector3 angles = driver_->LookPivot()->transform()->eulerAngles();
  EXPECT_NEAR(angles.x, 10, 1e-3f);
  EXPECT_NEAR(angles.y, 30, 1e-3f);
  EXPECT_NEAR(angles.z, 0, 1e-3f);
  EXPECT_FALSE(driver_->LookPivotDirty);
}

// The bones are spoiled before Wake, because the setup is checked as the body wakes. A failed
// check leaves the driver disabled with an empty chain and logs one error; the frame stepped
// afterwards must not add another.
TEST_F(BodyAnimationDriverTest, AMissingOrMisplacedBoneSwitchesTheBodyOffWithItsErrorLine) {
  struct Case {
    const char* name;
    bool top;
    bool bottom;
    bool swapped;
    bool outside;
    const char* text;
  };
  const Case cases[] = {
      {"no head", false, true, false, false, BodyAnimationDriver::kNoTopBone},
      {"no hips", true, false, false, false, BodyAnimationDriver::kNoBottomBone},
      {"head below hips", true, true, true, false, BodyAnimationDriver::kTopNotUnderBottom},
      {"bone outside", true, true, false, true, BodyAnimationDriver::kBoneOutsideTail},
  };
  for (const Case& c : cases) {
    log.Clear();
    // Each case builds a rig of its own, since a driver that has switched itself off is of no use
    // to the next one.
    BodyRig rig = BodyRig::Begin(3);
    auto* driver = rig.AddDriver<BodyAnimationDriver>();
    if (!c.top) driver->TopBone = nullptr;
    if (!c.bottom) driver->BottomBone = nullptr;
    if (c.swapped) std::swap(driver->TopBone, driver->BottomBone);
    // The replacement is a bone that exists but hangs nowhere under the body, unlike the swapped
    // case, where both bones belong to the rig and just their order is wrong.
    if (c.outside) driver->TopBone = GameObject::Create("Elsewhere");
    rig.Wake();
    Application::Step();
    EXPECT_FALSE(driver->SetupValid) << c.name;
    EXPECT_FALSE(driver->enabled()) << c.name;
    EXPECT_TRUE(driver->BoneChain.empty()) << c.name;
    ASSERT_EQ(log.ErrorCount(), 1) << c.name;
    EXPECT_NE(log.lines().back().text.find(c.text), std::string::npos) << c.name;
  }
}

}  // namespace body_animation_driver_test
