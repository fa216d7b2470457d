/*
 * Drives one motion component in its two modes: a rigidbody moved by setting its velocity, which
 * is the mode used when MotionMode is left alone, and a walker moved through a
 * CharacterController. A shared fixture supplies the ground, turns play on and feeds the movement
 * axes; two derived fixtures build the character for each mode and run it before the test begins.
 * Input, the static play and flashlight flags and the frame time go in, while velocity, position,
 * facing and the playing clips are checked. The last test shows that another mode value leaves the
 * object alone.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharacterMotionAnimator.h"
#include "progress/flashlight/FlashlightController.h"
#include "progress/saved/KeyBindingsController.h"
#include "support/EngineTest.h"

namespace character_motion_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using player::CharacterMotionAnimator;

// Ground whose top is at y = 0 under a character whose centre is at its object's position.
class CharacterMotionTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A static flag the component obeys: with it off, neither mode moves the character.
    progress::KeyBindingsController::gameplayActive = true;
    auto* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
  }
  void TearDown() override {
    // The overrides sit in the shared input source, not in the fixture, so they are cleared here
    // to keep them out of the next test.
    engine::Input::source().ClearAxisOverride(CharacterMotionAnimator::kHorizontalAxis);
    engine::Input::source().ClearAxisOverride(CharacterMotionAnimator::kVerticalAxis);
    EngineTest::TearDown();
  }
  // An override holds until it is replaced or cleared, so one call covers however many frames
  // follow.
  static void SetInput(float h, float v) {
    engine::Input::source().SetAxisOverride(CharacterMotionAnimator::kHorizontalAxis, h);
    engine::Input::source().SetAxisOverride(CharacterMotionAnimator::kVerticalAxis, v);
  }
};

class PhysicsBodyTest : public CharacterMotionTest {
 protected:
  void SetUp() override {
    CharacterMotionTest::SetUp();
    auto* arms_object = GameObject::Create("arms");
    arms_ = arms_object->AddComponent<engine::Animation>();
    for (const char* name : {CharacterMotionAnimator::kArmsRunLitAnimation, CharacterMotionAnimator::kArmsStopAnimation,
                             CharacterMotionAnimator::kArmsWalkLitAnimation})
      arms_->AddClip(engine::AnimationClip::Create(name, 1, engine::WrapMode::Loop), name);
    auto* go = GameObject::Create("body");
    // A capsule of height 2 centred at y = 1 has its bottom exactly on the ground at 0.
    go->transform()->SetPosition({0, 1, 0});
    go->AddComponent<engine::CapsuleCollider>()->SetHeight(2);
    rigidbody_ = go->AddComponent<engine::Rigidbody>();
    // Keeps physics from tipping the capsule over as it is pushed along.
    rigidbody_->SetFreezeRotation(true);
    animator_ = go->AddComponent<CharacterMotionAnimator>();
    // The arms are a separate object with their own Animation, handed over before the first frame.
    animator_->ArmsObject = arms_object;
    Application::Step();
  }

  engine::Animation* arms_ = nullptr;
  engine::Rigidbody* rigidbody_ = nullptr;
  CharacterMotionAnimator* animator_ = nullptr;
};

// The body runs at 8 when exactly one of RunByDefault and shift is set, and walks at 3 when both
// or neither are.
TEST_F(PhysicsBodyTest, ShiftSwitchesWalkAndRunSpeedsAndRunByDefaultSwapsThem) {
  ASSERT_TRUE(animator_->capsule);
  struct Case {
    bool runByDefault;
    bool shift;
    float speed;
  };
  for (const Case& c : {Case{false, true, 8}, Case{false, false, 3}, Case{true, true, 3}, Case{true, false, 8}}) {
    SCOPED_TRACE(testing::Message() << "run by default " << c.runByDefault << ", shift " << c.shift);
    animator_->RunByDefault = c.runByDefault;
    // Key state carries over from case to case, so each one presses or releases shift explicitly.
    if (c.shift) engine::Input::source().PressKey(engine::KeyCode::LeftShift);
    else engine::Input::source().ReleaseKey(engine::KeyCode::LeftShift);
    SetInput(0, 1);
    Application::Step();
    EXPECT_FLOAT_EQ(animator_->currentSpeed, c.speed);
    EXPECT_NEAR(rigidbody_->velocity().z, c.speed, 1e-4f);
    EXPECT_FLOAT_EQ(rigidbody_->velocity().y, 0) << "the grounded body's fall is cancelled";
    EXPECT_TRUE(animator_->grounded);
  }
}

TEST_F(PhysicsBodyTest, InputIsClampedToLengthOneAndStrafingIgnoresTheSpeed) {
  struct Case {
    float h, v;
    Vector3 velocity;
  };
  // Input (1, 1) has length 1.414 and is scaled to 0.7071 per axis. Forward is then multiplied by
  // the walking speed, giving about 2.12, while sideways stays at 0.7071. An input of -0.5 is
  // already shorter than one and is not scaled.
  const float d = 0.70710677f;
  for (const Case& c : {Case{1, 1, {d, 0, 3 * d}}, Case{1, 0, {1, 0, 0}}, Case{-0.5f, 0, {-0.5f, 0, 0}},
                        Case{0, -1, {0, 0, -3}}}) {
    SCOPED_TRACE(testing::Message() << "input " << c.h << ", " << c.v);
    SetInput(c.h, c.v);
    Application::Step();
    EXPECT_NEAR(rigidbody_->velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(rigidbody_->velocity().z, c.velocity.z, 1e-4f);
  }
}

TEST_F(PhysicsBodyTest, NothingMovesWhilePlayIsOff) {
  progress::KeyBindingsController::gameplayActive = false;
  // Lit arms would normally change pose and start a clip, so the unchanged running pose shows that
  // play being off stops this too.
  progress::FlashlightController::lit = true;
  SetInput(0, 1);
  Application::Step();
  EXPECT_NEAR(rigidbody_->velocity().z, 0, 1e-6f);
  EXPECT_TRUE(animator_->runningPose);
  EXPECT_FALSE(arms_->isPlaying());
}

TEST_F(PhysicsBodyTest, GroundRaySnapsToTheNearestSolidHitUnlessRisingFast) {
  // The ground drops 0.3 under the resting body, and a trigger nearer than the ground must not
  // be stood on.
  GameObject::Find("ground")->transform()->SetPosition({0, -0.8f, 0});
  auto* trigger = GameObject::Create("trigger");
  // The trigger spans y = 0.3 to 0.5, between the body's centre and the lowered ground, whose top
  // is at -0.8 + 0.5 = -0.3. A ray that accepted triggers would meet it first.
  trigger->transform()->SetPosition({0, 0.4f, 0});
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->SetSize({1, 0.2f, 1});
  box->SetIsTrigger(true);
  // The furthest the body may sink in one frame; a larger gap is closed over several frames.
  const float snap = engine::Time::deltaTime() * animator_->GroundSnapSpeed;

  struct Case {
    bool grounded;
    float rise;
    bool groundTested;
  };
  // In the air, rising at 2.5 skips the ground test and rising at 2.4 does not. A body already
  // grounded is tested even at 3.
  for (const Case& c : {Case{false, 2.5f, false}, Case{false, 2.4f, true}, Case{true, 3, true}}) {
    SCOPED_TRACE(testing::Message() << "grounded " << c.grounded << ", rising at " << c.rise);
    // Read again for each case, because an earlier snap may have lowered the body.
    const float start = rigidbody_->position().y;
    rigidbody_->transform()->SetPosition({0, start, 0});
    rigidbody_->SetVelocity({0, c.rise, 0});
    animator_->grounded = c.grounded;
    // Called directly, so no physics step alters the velocity or height between the setup and the
    // checks.
    animator_->Update();
    EXPECT_EQ(animator_->grounded, c.groundTested);
    EXPECT_FLOAT_EQ(rigidbody_->velocity().y, c.groundTested ? 0 : c.rise);
    EXPECT_NEAR(rigidbody_->transform()->position().y, c.groundTested ? start - snap : start, 1e-5f);
  }
}

TEST_F(PhysicsBodyTest, LitArmsCrossFadeToStopThenWalkAndToRunWithShift) {
  SetInput(0, 0);
  Application::StepFrames(2);
  EXPECT_TRUE(animator_->runningPose) << "the pose only follows while the flashlight is lit";
  EXPECT_FALSE(arms_->isPlaying());

  progress::FlashlightController::lit = true;
  // The pose starts out as running, so the first lit frame without shift is a change of pose and
  // starts the stop clip.
  Application::Step();
  EXPECT_FALSE(animator_->runningPose);
  EXPECT_TRUE(arms_->IsPlaying(CharacterMotionAnimator::kArmsStopAnimation));
  // The walk clip follows with a delay: it is not yet playing after 0.55 s but is by 0.65 s.
  Application::StepSeconds(0.55f);
  EXPECT_FALSE(arms_->IsPlaying(CharacterMotionAnimator::kArmsWalkLitAnimation));
  Application::StepSeconds(0.1f);
  EXPECT_TRUE(arms_->IsPlaying(CharacterMotionAnimator::kArmsWalkLitAnimation));

  // The axes are still zero, so the arms' pose depends on shift and not on actual movement.
  engine::Input::source().PressKey(engine::KeyCode::LeftShift);
  Application::Step();
  EXPECT_TRUE(animator_->runningPose);
  EXPECT_TRUE(arms_->IsPlaying(CharacterMotionAnimator::kArmsRunLitAnimation));
}

// The frame in which the pose changes gives up its movement when there is no arms animation. By
// the next frame the pose already matches, so the body walks at 3, and nothing is logged.
TEST_F(PhysicsBodyTest, LitPoseChangeWithoutArmsStopsOnlyThatFrame) {
  animator_->armsAnimation = nullptr;
  progress::FlashlightController::lit = true;
  SetInput(0, 1);
  Application::Step();
  EXPECT_FALSE(animator_->runningPose);
  EXPECT_FLOAT_EQ(rigidbody_->velocity().z, 0);
  Application::Step();
  EXPECT_NEAR(rigidbody_->velocity().z, 3, 1e-4f);
  EXPECT_EQ(log.lines().size(), 0u);
}

class WalkerTest : public CharacterMotionTest {
 protected:
  void SetUp() override {
    CharacterMotionTest::SetUp();
    camera_ = GameObject::Create("camera");
    // The walker takes its forward and right from the main camera, so the tagged camera is created
    // before it.
    camera_->SetTag(engine::Camera::kMainCameraTag);
    camera_->AddComponent<engine::Camera>();
    auto* go = GameObject::Create("walker");
    // Starts slightly above its resting height of about 1, so it has to fall to the ground.
    go->transform()->SetPosition({0, 1.1f, 0});
    go->AddComponent<engine::CharacterController>();
    animation_ = go->AddComponent<engine::Animation>();
    idle_ = engine::AnimationClip::Create("idle", 1, engine::WrapMode::Loop);
    walk_ = engine::AnimationClip::Create("walk", 1, engine::WrapMode::Loop);
    animation_->AddClip(idle_, "idle");
    animation_->AddClip(walk_, "walk");
    walker_ = go->AddComponent<CharacterMotionAnimator>();
    // Set before any frame has run, so the component works as a walker from its first update.
    walker_->MotionMode = CharacterMotionAnimator::kWalkerMode;
    walker_->WalkerAnimation = animation_;
    walker_->IdleClip = idle_;
    walker_->WalkClip = walk_;
    SetInput(0, 0);
    // Half a second with no input lets the walker land and settle into idling before each test.
    Application::StepSeconds(0.5f);
  }

  Vector3 Position() const { return walker_->transform()->position(); }

  GameObject* camera_ = nullptr;
  engine::Animation* animation_ = nullptr;
  engine::AnimationClip* idle_ = nullptr;
  engine::AnimationClip* walk_ = nullptr;
  CharacterMotionAnimator* walker_ = nullptr;
};

TEST_F(WalkerTest, FallsToTheGroundAndIdles) {
  // Standing still, a move of nothing touches nothing: the walker is grounded every other frame.
  const bool first = walker_->IsGrounded();
  Application::Step();
  EXPECT_NE(walker_->IsGrounded(), first);
  // Moves on to a grounded frame, as the checks below do not depend on which of the alternating
  // frames came first.
  if (!walker_->IsGrounded()) Application::Step();
  EXPECT_TRUE(walker_->IsGrounded());
  // On the ground the fall speed is one frame's worth of gravity; it does not build up over the
  // time spent standing.
  EXPECT_FLOAT_EQ(walker_->verticalSpeed, -walker_->WalkerGravity * engine::Time::deltaTime());
  EXPECT_NEAR(Position().y, 1, 0.1f);
  EXPECT_EQ(walker_->walkState, 0);
  EXPECT_TRUE(animation_->IsPlaying("idle"));
  EXPECT_FALSE(animation_->IsPlaying("walk"));
}

TEST_F(WalkerTest, WalksUpToItsSpeedCrossFadingToAWalkNoFasterThanTheLimitThenIdles) {
  SetInput(0, 1);
  // The speed is approached gradually, so the walker gets time to come within 0.01 of its target.
  Application::StepSeconds(1.5f);
  EXPECT_NEAR(walker_->moveSpeed, walker_->WalkerSpeed, 0.01f);
  EXPECT_NEAR(walker_->controller->velocity().z, 3, 0.05f);
  EXPECT_EQ(walker_->walkState, 1);
  EXPECT_TRUE(animation_->IsPlaying("walk"));
  EXPECT_FALSE(animation_->IsPlaying("idle")) << "faded out";
  // The clip's playback speed stops at the limit although the body moves at about 3.
  EXPECT_FLOAT_EQ((*animation_)["walk"]->speed(), walker_->WalkAnimationSpeedLimit);

  SetInput(0, 0);
  Application::StepSeconds(1);
  EXPECT_LT(walker_->controller->velocity().sqrMagnitude(), 0.1f);
  EXPECT_EQ(walker_->walkState, 0);
  EXPECT_TRUE(animation_->IsPlaying("idle"));
}

TEST_F(WalkerTest, SlowWalkAnimationFollowsTheWalkingSpeed) {
  // Slow enough to stay under the animation limit, so the clip plays at the walking speed itself.
  walker_->WalkerSpeed = 0.8f;
  SetInput(0, 1);
  Application::StepSeconds(1.5f);
  EXPECT_NEAR((*animation_)["walk"]->speed(), 0.8f, 0.02f);
}

TEST_F(WalkerTest, TurnsTowardTheInputAtTheTurnSpeedAndFacesItsMove) {
  SetInput(1, 0);
  // The turn may not show in the very first frame. Stopping as soon as the direction changes means
  // the angle measured next is a single frame's turn.
  for (int i = 0; i < 3 && walker_->moveDirection == Vector3::forward(); ++i) Application::Step();
  const float turned = Vector3::Angle(walker_->moveDirection, Vector3::forward());
  EXPECT_NEAR(turned, walker_->TurnSpeed * engine::Time::deltaTime(), 0.01f);
  // Long enough to complete the quarter turn from +z to +x, after which the object's facing must
  // agree with its direction of movement.
  Application::StepSeconds(0.5f);
  EXPECT_NEAR(Vector3::Angle(walker_->moveDirection, Vector3::right()), 0, 0.01f);
  EXPECT_NEAR(Vector3::Angle(walker_->transform()->forward(), Vector3::right()), 0, 0.01f);
  EXPECT_GT(Position().x, 0.5f);
}

TEST_F(WalkerTest, CameraAxesRefreshOnLowInputOrWhileFollowing) {
  // The camera turns to face +x after the walker last read it facing +z.
  camera_->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto* follow = GameObject::Create("follow");
  struct Case {
    float v;
    bool follow;
    Vector3 direction;
  };
  // Forward input without following keeps the stored axes and walks along +z. Backward input reads
  // the camera again, and the reverse of its +x is left. With a follow object set, forward input
  // reads it too and gives right.
  for (const Case& c : {Case{1, false, Vector3::forward()}, Case{-1, false, Vector3::left()},
                        Case{1, true, Vector3::right()}}) {
    SCOPED_TRACE(testing::Message() << "input " << c.v << ", following " << c.follow);
    // Direction and axes are put back for each case, since the cases that refresh them would
    // otherwise leave the turned camera's axes for the next.
    walker_->moveDirection = Vector3::forward();
    walker_->cameraForward = Vector3::forward();
    walker_->cameraRight = Vector3::right();
    walker_->CameraFollowSwitch = c.follow ? follow : nullptr;
    SetInput(0, c.v);
    Application::StepSeconds(1);
    EXPECT_NEAR(Vector3::Angle(walker_->moveDirection, c.direction), 0, 0.01f);
  }
}

TEST_F(WalkerTest, PlayOffIdlesWithoutMoving) {
  SetInput(0, 1);
  Application::StepSeconds(0.5f);
  progress::KeyBindingsController::gameplayActive = false;
  Application::Step();
  EXPECT_EQ(walker_->walkState, 0);
  // Taken after the frame that switched to idling, so any later drift, falling included, would
  // show.
  const Vector3 stopped = Position();
  Application::StepSeconds(0.5f);
  EXPECT_EQ(Position(), stopped);
  EXPECT_TRUE(animation_->IsPlaying("idle"));
}

TEST_F(CharacterMotionTest, AModeOtherThanBodyOrWalkerDoesNothing) {
  auto* go = GameObject::Create("inert");
  // Placed in the air, so gravity as well as input would show up as a change of position.
  go->transform()->SetPosition({0, 1.5f, 0});
  go->AddComponent<engine::CharacterController>();
  auto* animator = go->AddComponent<CharacterMotionAnimator>();
  animator->MotionMode = 2;
  SetInput(1, 1);
  Application::StepSeconds(0.5f);
  EXPECT_EQ(go->transform()->position(), Vector3(0, 1.5f, 0));
  EXPECT_FALSE(animator->IsGrounded());
  EXPECT_FALSE(animator->grounded);
  EXPECT_FALSE(animator->capsule);
}

}  // namespace character_motion_test
