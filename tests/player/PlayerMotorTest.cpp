/*
 * Runs the motor's ground, fall, platform, teleport and push logic against real colliders. One
 * probe supplies the move that the motor leaves to a full player; the other listens on the event
 * hub, answers the values the motor asks for and records its messages. Some tests let the
 * application run the fixed steps, while others disable the motor and call the stages by hand to
 * check a single landing. The recorded fall start ties many of them together: it is set when a
 * fall begins, turned into an impact on landing, and cleared afterwards.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "framework/EventHub.h"
#include "framework/LayerUtility.h"
#include "framework/PlayerEventHub.h"
#include "player/PlayerMotor.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace player_motor_test {

using engine::Application;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using player::PlayerMotor;

constexpr float kRadius = 0.3f;

// Moves the controller by the fall speed and then detects the ground, landing after the move as
// a full motor does.
class FallingMotorProbe : public PlayerMotor {
  LANTERN_OBJECT(FallingMotorProbe, player::PlayerMotor)
  engine::Ref<engine::CharacterController> controller;
  Vector3 drift;  // horizontal motion per step
  int steps = 0;

  // The order matters. Forces come before the move, so a step already moves with its own gravity;
  // the ground is detected inside Move, so UpdateCollisions compares the ground after the move
  // with the one before. The velocity comes last, when the step's final position is known.
  void FixedUpdate() override {
    // Leaves before counting, so that the step count matches the number of gravity steps applied.
    if (engine::Time::timeScale() == 0) return;
    ++steps;
    UpdateForces();
    Move();
    UpdateCollisions();
    StorePlatformPosition();
    UpdateVelocity();
  }
  void Move() override {
    // With a delta time of 0.02 and a time scale of 1 this is 1.2, so a fall speed of -0.1 moves
    // the player 0.12 down in one step.
    float scale = engine::Time::deltaTime() * 60 * engine::Time::timeScale();
    controller->Move((drift + Vector3(0, FallSpeed(), 0)) * scale);
    DetectGround();
  }
  // Writes the inherited field directly, past MarkFallStart, so that a test can plant a fall start
  // while the player is standing on ground.
  void ForceFallStart(float height) { fall_start_height_ = height; }
};
LANTERN_REGISTER(FallingMotorProbe) {}

// Answers the hub's sizes and look values and records the motor's messages.
class MotorBodyProbe : public engine::Behaviour {
  LANTERN_OBJECT(MotorBodyProbe, engine::Behaviour)
  std::vector<float> impacts;
  std::vector<float> impactHeights;
  std::vector<Vector3> moves;
  Vector2 rotation;
  float bodyYaw = 0;
  bool tracking = false;
  // Starts away from zero, so that a test can see the motor writing zero into it.
  Vector2 moveInput{1, 1};

  void OnEnable() override {
    // Finds the hub on the same object and attaches nothing if there is none, so the hub has to be
    // added before this probe.
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }

  float OnGet_Radius() { return kRadius; }
  void OnMessage_FallImpact(float impact) {
    impacts.push_back(impact);
    // The height at the moment of the message, before any later step moves the body, is what the
    // impact was worked out from.
    impactHeights.push_back(transform()->position().y);
  }
  void OnMessage_Move(Vector3 motion) { moves.push_back(motion); }
  Vector2 OnGet_Rotation() { return rotation; }
  void OnSet_Rotation(Vector2 v) { rotation = v; }
  float OnGet_BodyYaw() { return bodyYaw; }
  void OnSet_BodyYaw(float v) { bodyYaw = v; }
  bool OnGet_BodyYawTracking() { return tracking; }
  Vector2 OnGet_MoveInput() { return moveInput; }
  void OnSet_MoveInput(Vector2 v) { moveInput = v; }
};
// The handlers are listed by name here. One added to the class needs its own line too.
LANTERN_REGISTER(MotorBodyProbe) {
  LANTERN_CALLABLE(OnGet_Radius);
  LANTERN_CALLABLE(OnMessage_FallImpact);
  LANTERN_CALLABLE(OnMessage_Move);
  LANTERN_CALLABLE(OnGet_Rotation);
  LANTERN_CALLABLE(OnSet_Rotation);
  LANTERN_CALLABLE(OnGet_BodyYaw);
  LANTERN_CALLABLE(OnSet_BodyYaw);
  LANTERN_CALLABLE(OnGet_BodyYawTracking);
  LANTERN_CALLABLE(OnGet_MoveInput);
  LANTERN_CALLABLE(OnSet_MoveInput);
}

// A floor whose top is at y = 0 and a player whose feet are at its object's position.
class PlayerMotorTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    floor_ = Box("floor", {0, -0.5f, 0}, {50, 1, 50});
  }

  GameObject* Box(const char* name, Vector3 position, Vector3 size) {
    auto* box = GameObject::Create(name);
    box->transform()->SetPosition(position);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
  }

  FallingMotorProbe* MakePlayer(Vector3 position) {
    auto* go = GameObject::Create("player");
    go->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    go->transform()->SetPosition(position);
    auto* controller = go->AddComponent<engine::CharacterController>();
    controller->SetHeight(1.8f);
    controller->SetRadius(kRadius);
    // Half of the 1.8 height, which puts the bottom of the controller at the object's position;
    // the tests can then read y as the height of the feet.
    controller->SetCenter({0, 0.9f, 0});
    hub_ = go->AddComponent<framework::PlayerEventHub>();
    body_ = go->AddComponent<MotorBodyProbe>();
    auto* motor = go->AddComponent<FallingMotorProbe>();
    motor->controller = controller;
    return motor;
  }

  GameObject* floor_ = nullptr;
  framework::PlayerEventHub* hub_ = nullptr;
  MotorBodyProbe* body_ = nullptr;
};

TEST_F(PlayerMotorTest, ADropFromTenUnitsFallsUnderGravityAndLandsWithOneImpact) {
  auto* motor = MakePlayer({0, 10, 0});
  Application::StepFrames(3);
  int n = motor->steps;
  ASSERT_GT(n, 0);
  // Each step adds gravity × 0.2 × 0.002 to the fall speed; the move scales it by 0.02 × 60.
  float step = -9.81f * 0.2f * 0.002f;
  // Three frames suffice for the formula: after n steps the speed is n times the step, or
  // -0.011772 for n = 3.
  EXPECT_NEAR(motor->FallSpeed(), step * n, 1e-6);
  // Speed is raised before each move, so the distances add up as 1 + 2 + … + n. For n = 3 that is
  // 6 × 0.003924 × 1.2, about 0.028, which leaves the player at about 9.972.
  EXPECT_NEAR(motor->Position().y, 10 + step * 1.2f * n * (n + 1) / 2, 1e-4);

  Application::StepFrames(3);
  // Recorded at the top of the (zero) jump, once the measured velocity turns downwards.
  float fallStart = motor->FallStartHeight();
  EXPECT_GT(fallStart, 9.98f);
  EXPECT_LT(fallStart, 10.0f);
  // Ten units take about 65 steps by the formula above, or 1.3 seconds, so the player has long
  // landed and a second impact would have had time to appear.
  Application::StepSeconds(4);
  ASSERT_EQ(body_->impacts.size(), 1u);
  // The cast finds the floor up to 0.18 below the feet: the landing is there, a little above it.
  float landing = body_->impactHeights[0];
  EXPECT_GT(landing, 0);
  EXPECT_LT(landing, 0.18f);
  EXPECT_FLOAT_EQ(body_->impacts[0], (fallStart - landing) * 0.075f);
  // The tolerance covers the extremes: a start of 9.98 and a landing at 0.18 give 9.8 × 0.075 =
  // 0.735, which is 0.015 below 0.75.
  EXPECT_NEAR(body_->impacts[0], 0.75f, 0.015f);
  EXPECT_TRUE(motor->Grounded());
  EXPECT_EQ(motor->Ground(), floor_->transform());
  EXPECT_EQ(motor->FallStartHeight(), PlayerMotor::kNoFallStart);
  EXPECT_NEAR(motor->Position().y, 0, 0.1f);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerMotorTest, LandingImpactDependsOnTheRecordedFallStart) {
  struct Case {
    const char* name;
    bool markFall;
    float fallStart;
    bool freeFly;
    bool climbing;
    std::vector<float> impacts;
  };
  // The feet are put at 0.05 in each case. A start at 10.05 is thus a fall of 10 units and an
  // impact of 0.75; a start at 0.05 is no fall and sends nothing. Free flight still sends a
  // message, but with 0, while climbing sends none. The record is cleared in all five.
  const std::vector<Case> cases = {
      {"ten units", true, 10.05f, false, false, {0.75f}},
      {"free fly", true, 10.05f, true, false, {0.0f}},
      {"at the fall start", true, 0.05f, false, false, {}},
      {"no fall recorded", false, 0, false, false, {}},
      {"while climbing", true, 10.05f, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* motor = MakePlayer({0, 20, 0});
    motor->SetEnabled(false);  // the steps are driven by hand
    motor->FreeFly = c.freeFly;
    // Done while the player is still at 20, away from any ground, before it is placed at the
    // floor.
    if (c.markFall) motor->MarkFallStart(c.fallStart);
    if (c.climbing) hub_->Climb->TryBegin();
    motor->transform()->SetPosition({0, 0.05f, 0});
    // The feet at 0.05 lie within reach of the ground cast. Detection must come first, since
    // UpdateCollisions judges the landing by the ground it finds.
    motor->DetectGroundNow();
    ASSERT_TRUE(motor->Grounded());
    motor->UpdateCollisions();
    EXPECT_TRUE(motor->Landed());
    ASSERT_EQ(body_->impacts.size(), c.impacts.size());
    for (size_t i = 0; i < c.impacts.size(); ++i) EXPECT_NEAR(body_->impacts[i], c.impacts[i], 1e-5);
    EXPECT_EQ(motor->FallStartHeight(), PlayerMotor::kNoFallStart);
    // Removes this case's player, so that the next one starts with a new motor and an empty list
    // of impacts.
    GameObject::DestroyImmediate(motor->gameObject());
  }
}

TEST_F(PlayerMotorTest, MovingFromOneGroundToAnotherClearsTheFallWithoutImpact) {
  // The first floor ends at x = 25 and this one spans 28 to 32, so the player put at x = 30 can
  // only be standing on the second.
  auto* other = Box("other", {30, -0.5f, 0}, {4, 1, 4});
  auto* motor = MakePlayer({0, 0.05f, 0});
  motor->SetEnabled(false);
  motor->DetectGroundNow();
  motor->UpdateCollisions();
  // With the start at 5 and the feet at 0.05 a landing would send an impact. Going from ground to
  // ground is a change and not a landing, so the record is only cleared.
  motor->ForceFallStart(5);
  motor->transform()->SetPosition({30, 0.05f, 0});
  motor->DetectGroundNow();
  motor->UpdateCollisions();
  EXPECT_EQ(motor->Ground(), other->transform());
  EXPECT_TRUE(motor->GroundChanged());
  EXPECT_FALSE(motor->Landed());
  EXPECT_TRUE(body_->impacts.empty());
  EXPECT_EQ(motor->FallStartHeight(), PlayerMotor::kNoFallStart);
}

TEST_F(PlayerMotorTest, JumpingOffAnEdgeRecordsTheFallAtTheTopOfTheJump) {
  GameObject::DestroyImmediate(floor_);
  Box("ledge", {0, -0.5f, 0}, {1, 1, 1});
  // Its top is at -20, far enough down for the player to be still in the air when the fall start
  // is read; a landing would have cleared it.
  Box("pit floor", {0, -20.5f, 0}, {50, 1, 50});
  auto* motor = MakePlayer({0, 0.02f, 0});
  Application::StepSeconds(0.2f);
  ASSERT_TRUE(motor->Grounded());
  hub_->Jump->TryBegin();
  // The upward speed loses 0.003924 a step, so the rise lasts about 15 steps and reaches roughly
  // half a unit, well above the 0.3 asked for below.
  motor->SetFallSpeed(0.06f);
  // At 0.06 units a step sideways the player is past the ledge's edge at x = 0.5 before it comes
  // down again.
  motor->drift = {0.05f, 0, 0};
  float peak = motor->Position().y;
  for (int i = 0; i < 40 && body_->impacts.empty(); ++i) {
    Application::Step();
    peak = std::max(peak, motor->Position().y);
  }
  EXPECT_GT(peak, 0.3f);
  // The record follows the top of the jump and not the height at which the player left the ledge.
  // The tolerance allows for the step or so it takes the measured velocity to turn downwards.
  EXPECT_NEAR(motor->FallStartHeight(), peak, 0.02f);
}

TEST_F(PlayerMotorTest, AtATimeScaleOfZeroTheFixedStepDoesNothing) {
  auto* go = GameObject::Create("player");
  go->transform()->SetPosition({0, 5, 0});
  go->AddComponent<framework::PlayerEventHub>();
  // The plain motor is used here, since the probe's own FixedUpdate leaves at a time scale of 0
  // and would hide what the motor does.
  auto* motor = go->AddComponent<PlayerMotor>();
  Application::Step();
  float fallSpeed = motor->FallSpeed();
  Vector3 velocity = motor->Velocity();
  engine::Time::SetTimeScale(0);
  motor->FixedUpdate();
  // Called on its own, the force step must not add an infinite force either.
  motor->UpdateForces();
  EXPECT_EQ(motor->FallSpeed(), fallSpeed);
  EXPECT_EQ(motor->Velocity(), velocity);
}

TEST_F(PlayerMotorTest, ATeleportShowsNoVelocityAndStopsTheBodyNextFrame) {
  auto* motor = MakePlayer({0, 10, 0});
  Application::StepSeconds(0.2f);
  ASSERT_LT(motor->FallSpeed(), 0);
  ASSERT_NE(motor->FallStartHeight(), PlayerMotor::kNoFallStart);
  // Without gravity the fall speed stays at exactly 0 once it has been stopped, so it can be
  // compared without a tolerance.
  motor->GravityModifier = 0;
  hub_->Position->Set(Vector3(30, 50, 0));
  EXPECT_EQ(motor->Position(), Vector3(30, 50, 0));
  // Measured from the old position, this would show a jump of 30 units sideways and about 40 up.
  // Zero means that the teleport also moved the point the velocity is measured from.
  motor->UpdateVelocity();
  EXPECT_EQ(motor->Velocity(), Vector3::zero());
  // The rest of the stop comes with the following frames: fall speed and fall start are cleared, a
  // zero Move is sent, and the move input, which began at (1, 1), is set to zero.
  Application::Step();
  Application::Step();
  EXPECT_EQ(motor->FallSpeed(), 0);
  EXPECT_EQ(motor->FallStartHeight(), PlayerMotor::kNoFallStart);
  ASSERT_FALSE(body_->moves.empty());
  EXPECT_EQ(body_->moves.back(), Vector3::zero());
  EXPECT_EQ(body_->moveInput, Vector2(0, 0));
}

TEST_F(PlayerMotorTest, HubValuesReachTheMotor) {
  auto* motor = MakePlayer({0, 10, 0});
  Application::Step();
  hub_->Velocity->Set(Vector3(1, 2, 3));
  EXPECT_EQ(motor->Velocity(), Vector3(1, 2, 3));
  EXPECT_EQ(hub_->Velocity->Get(), Vector3(1, 2, 3));
  EXPECT_EQ(hub_->Position->Get(), motor->Position());
  auto* platform = Box("platform", {0, 0, 5}, {2, 0.2f, 2});
  hub_->Platform->Set(engine::Value(engine::Ref<engine::Transform>(platform->transform())));
  EXPECT_EQ(motor->Platform(), platform->transform());
  EXPECT_EQ(hub_->Platform->Get().AsObject(), platform->transform());
  // A run is begun and then a crouch; the run must not be going on afterwards.
  hub_->Run->TryBegin();
  hub_->Crouch->TryBegin();
  EXPECT_FALSE(hub_->Run->IsRunning());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerMotorTest, TheLookYawTurnsWithAMovingPlatform) {
  auto* platform = Box("platform", {0, -0.1f, 0}, {4, 0.2f, 4});
  platform->SetLayer(framework::LayerUtility::kMovingPlatformLayer);
  auto* motor = MakePlayer({0, 0.02f, 0});
  body_->rotation = {10, 40};
  Application::Step();
  motor->SetPlatform(platform->transform());
  // Lets the motor take note of the platform's rotation before it turns; with the platform still,
  // the yaw must stay at 40.
  Application::Step();
  EXPECT_FLOAT_EQ(body_->rotation.y, 40);
  platform->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
  Application::Step();
  // The platform's 30 degrees are added to the yaw of 40, while the pitch of 10 is left alone. The
  // step after this one finds no further turn and adds nothing.
  EXPECT_NEAR(body_->rotation.y, 70, 1e-3);
  EXPECT_FLOAT_EQ(body_->rotation.x, 10);
  Application::Step();
  EXPECT_NEAR(body_->rotation.y, 70, 1e-3);
  // Once let go, the platform no longer carries the view: its turn from 30 to 90 would otherwise
  // add another 60.
  motor->SetPlatform(nullptr);
  platform->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  Application::Step();
  EXPECT_NEAR(body_->rotation.y, 70, 1e-3);
}

TEST_F(PlayerMotorTest, PushesSetTheVelocityOrAddAForceAtTheContact) {
  auto* motor = MakePlayer({0, 0.02f, 0});
  Application::Step();
  auto MakeCrate = [&](Vector3 at) {
    auto* crate = Box("crate", at, {1, 1, 1});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // Without gravity, any vertical speed in the checks below comes from the push or from the
    // velocity set by the test.
    body->SetUseGravity(false);
    body->SetMass(2);
    return body;
  };
  // Set the velocity: vertical motion and the contact point do not count.
  auto* crate = MakeCrate({0, 5, 3});
  crate->SetVelocity({0, -3, 0});
  motor->PushRigidbody(crate, PlayerMotor::kPushSetVelocity, Vector3(1, 5, 1), Vector3(100, 0, 0));
  // 5 over the crate's mass of 2 is 2.5. The direction (1, 5, 1) loses its upward part and is
  // shared equally between x and z, so each gets 2.5 / √2, about 1.768.
  float s = 5.0f / 2 / std::sqrt(2.0f);
  EXPECT_NEAR(crate->velocity().x, s, 1e-5);
  // The falling speed of -3 set before the push is gone too: the velocity is replaced, not added
  // to.
  EXPECT_EQ(crate->velocity().y, 0);
  EXPECT_NEAR(crate->velocity().z, s, 1e-5);

  // A force at the contact keeps its upward part only within the body's radius.
  auto* near = MakeCrate({0, 5, 0});
  auto* far = MakeCrate({5, 5, 10});
  auto* other = MakeCrate({-5, 5, 10});
  // The contact is about 0.22 from the player's axis measured flat, inside the radius of 0.3, so
  // the upward half of the direction stays. Its height of 5 does not count. The far crate's
  // contact is well outside and keeps only the forward part.
  motor->PushRigidbody(near, PlayerMotor::kPushForceAtPoint, Vector3(0, 1, 1), Vector3(0.2f, 5, 0.1f));
  motor->PushRigidbody(far, PlayerMotor::kPushForceAtPoint, Vector3(0, 1, 1), Vector3(5, 5, 10));
  // A mode that is neither of the two above pushes nothing, so this crate must stay at rest.
  motor->PushRigidbody(other, 2, Vector3(0, 1, 1));
  Application::StepSeconds(0.1f);
  EXPECT_GT(near->velocity().z, 0);
  EXPECT_NEAR(near->velocity().y, near->velocity().z, 1e-3);
  EXPECT_GT(far->velocity().z, 0);
  EXPECT_NEAR(far->velocity().y, 0, 1e-5);
  EXPECT_EQ(other->velocity(), Vector3::zero());
}

TEST_F(PlayerMotorTest, AMissingHubIsAnErrorEachTimeAndAForeignHubACastError) {
  auto* lone = GameObject::Create("lone")->AddComponent<PlayerMotor>();
  EXPECT_EQ(lone->Hub(), nullptr);
  // A failed lookup is not remembered: the second call searches again and logs a second error.
  EXPECT_EQ(lone->Hub(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  auto* go = GameObject::Create("foreign");
  go->AddComponent<framework::EventHub>();
  auto* foreign = go->AddComponent<PlayerMotor>();
  // The object does have a hub, but a plain EventHub and not the player's kind, so the lookup
  // finds it and the cast throws instead of returning null.
  EXPECT_THROW(foreign->Hub(), engine::InvalidCastException);
}

}  // namespace player_motor_test
