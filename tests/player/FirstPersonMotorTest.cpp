/*
 * Drives a first-person motor through simulated physics steps and checks its walking, jumping,
 * crouching, external forces, platform riding, crate pushing and ground detection against computed
 * numbers. The fixture lays a floor, then builds a player from a rig, with an input probe attached
 * to the player's event hub. A test sets the probe's move input, begins or ends an activity on the
 * hub, or calls the motor directly, then steps the application and reads the result back. Since a
 * frame lasts exactly one physics step, frame counts double as step counts. MakePlayer has to run
 * before a test uses the player pointers or WalkSpeed.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainData.h"
#include "framework/EventHub.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "player/FirstPersonMotor.h"
#include "player/FirstPersonRig.h"
#include "player/PlayerTrigger.h"
#include "player/SurfaceDetector.h"
#include "player/SurfaceIdentifier.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace first_person_motor_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using framework::ComponentState;
using player::FirstPersonMotor;

// 0.18 × 0.1 × 60 / 0.17: the steady speed per second under the default settings.
constexpr float kDefaultTopSpeed = 0.18f * 0.1f * 60 / 0.17f;

// Stands in for the first-person input: answers the move input and records head bumps.
class FpMotorInputProbe : public engine::Behaviour {
  LANTERN_OBJECT(FpMotorInputProbe, engine::Behaviour)
  Vector2 moveInput;
  // Gains one entry per message, so its size tells how often the head was hit.
  std::vector<float> headImpacts;

  // Attaches to the hub on the same object as soon as the probe is enabled. On an object without a
  // hub the probe stays unattached and records nothing.
  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  // Answers from the field at the moment of the call, so a test steers the player simply by
  // writing moveInput between steps.
  Vector2 OnGet_MoveInput() { return moveInput; }
  void OnSet_MoveInput(Vector2 v) { moveInput = v; }
  void OnMessage_HeadImpact(float impact) { headImpacts.push_back(impact); }
};
// The handlers are listed here by name, so renaming one in the class means changing it here too.
LANTERN_REGISTER(FpMotorInputProbe) {
  LANTERN_CALLABLE(OnGet_MoveInput);
  LANTERN_CALLABLE(OnSet_MoveInput);
  LANTERN_CALLABLE(OnMessage_HeadImpact);
}

// Moves its object by a fixed amount every physics step.
class FpMotorPlatformMover : public engine::Behaviour {
  LANTERN_OBJECT(FpMotorPlatformMover, engine::Behaviour)
  Vector3 step;
  // The offset is per step, not per second: 0.01 over 50 steps moves the object 0.5.
  void FixedUpdate() override { transform()->SetPosition(transform()->position() + step); }
};
LANTERN_REGISTER(FpMotorPlatformMover) {}

// One physics step per frame; a floor whose top is at y = 0; a 1.8 high player (radius 0.45).
class FirstPersonMotorTest : public lantern_test::EngineTest {
 protected:
  // The base set-up comes first, then the frame length is matched to the physics step. The floor
  // is 400 wide because the longest walk, 2.5 seconds at about 7.1 per second, covers nearly 18
  // units.
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    floor_ = Box("floor", {0, -0.5f, 0}, {400, 1, 400});
  }

  // The position is the centre of the box, so its top lies at y plus half the height: the floor at
  // -0.5 with height 1 ends at 0.
  GameObject* Box(const char* name, Vector3 position, Vector3 size) {
    auto* box = GameObject::Create(name);
    box->transform()->SetPosition(position);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
  }

  // Woken with the given states, as a scene would give them, and settled on the ground.
  FirstPersonMotor* MakePlayer(Vector3 position, framework::StateList states = {}) {
    // Each call overwrites the fixture's player pointers, so they refer to the player made last.
    // Tests that loop over several players destroy the old one before making the next.
    auto rig = player_test_rig::FirstPersonRig::Begin("player");
    auto* go = rig.object;
    go->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    go->transform()->SetPosition(position);
    controller_ = rig.controller;
    hub_ = rig.hub;
    input_ = go->AddComponent<FpMotorInputProbe>();
    motor_ = go->AddComponent<FirstPersonMotor>();
    // The states have to be in place before SetActive below wakes the object, since the motor is
    // meant to wake with them.
    motor_->States = std::move(states);
    go->SetActive(true);
    Application::StepFrames(5);  // the start's teleport stops the body once, a frame later
    return motor_;
  }

  // Builds a preset in memory: a header line naming the component type, then one setting per line
  // as a name and a value. Settings left out keep the motor's own values, as Run's damping does.
  engine::TextAsset* Preset(const std::string& name, const std::string& lines) {
    return new engine::TextAsset("ComponentType FirstPersonMotor\n" + lines, name);
  }

  // The horizontal speed per second over `seconds`, measured after `warmup` seconds.
  float WalkSpeed(Vector2 input, float warmup, float seconds) {
    // The input stays set after the measurement, so the player keeps walking until a test changes
    // it. The warm-up lets acceleration and damping reach their balance before the start point is
    // taken.
    input_->moveInput = input;
    Application::StepSeconds(warmup);
    Vector3 start = motor_->Position();
    float t0 = Time::time();
    Application::StepSeconds(seconds);
    Vector3 d = motor_->Position() - start;
    // Height is left out so that settling on the ground does not count as speed. Dividing by the
    // time that really passed, not by `seconds`, keeps the result right when whole frames do not
    // add up to the requested span.
    return Vector3(d.x, 0, d.z).magnitude() / (Time::time() - t0);
  }

  GameObject* floor_ = nullptr;
  // This pointer and the three below stay null until MakePlayer fills them.
  engine::CharacterController* controller_ = nullptr;
  framework::FirstPersonEventHub* hub_ = nullptr;
  FpMotorInputProbe* input_ = nullptr;
  FirstPersonMotor* motor_ = nullptr;
};

TEST_F(FirstPersonMotorTest, TheTopWalkingSpeedFollowsAccelerationDampingAndTheBackwardFactor) {
  auto* motor = MakePlayer({0, 0, 0});
  ASSERT_TRUE(motor->Grounded());
  EXPECT_NEAR(motor->GetStateTopSpeed(""), kDefaultTopSpeed, kDefaultTopSpeed * 0.01f);
  struct Case {
    Vector2 input;
    // The expected speed as a share of the default 6.35. Backward gives 0.65 of it, about 4.13.
    // The input is not normalised: (-1, 0.5) has length √1.25, so that walk reaches about 7.10.
    float factor;
  } cases[] = {{{0, 1}, 1}, {{0, -1}, 0.65f}, {{1, 0}, 1}, {{-1, 0.5f}, std::sqrt(1 + 0.25f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << c.input.x << ", " << c.input.y);
    // Each case starts again from the origin, and the three frames let the teleport settle before
    // the walk begins.
    motor->SetPosition({0, 0, 0});
    Application::StepFrames(3);
    input_->moveInput = {0, 0};
    float speed = WalkSpeed(c.input, 1.5f, 1);
    EXPECT_NEAR(speed, kDefaultTopSpeed * c.factor, kDefaultTopSpeed * c.factor * 0.01f);
    EXPECT_TRUE(motor->Grounded());
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FirstPersonMotorTest, TheStateTopSpeedLeavesTheMotorWithItsOwnStatesSettings) {
  // Run doubles the acceleration and leaves damping alone, while Crouch changes both, so a leak
  // from either preset would show in the checks below.
  auto* motor = MakePlayer({0, 0, 0}, {ComponentState("FirstPersonMotor", "Run", Preset("run", "Acceleration 0.36")),
                                       ComponentState("FirstPersonMotor", "Crouch",
                                                      Preset("crouch", "Acceleration 0.09\nDamping 0.2"))});
  ASSERT_TRUE(hub_->Run->TryBegin());
  ASSERT_FLOAT_EQ(motor->Acceleration, 0.36f);

  // Asking about Crouch while Run is active gives 0.09 × 0.1 × 60 / 0.2 = 2.7. The checks that
  // follow make sure the question leaves Run's acceleration, the damping and both state flags as
  // they were.
  EXPECT_NEAR(motor->GetStateTopSpeed("Crouch"), 0.09f * 6 / 0.2f, 1e-3);
  EXPECT_FLOAT_EQ(motor->Acceleration, 0.36f);
  EXPECT_FLOAT_EQ(motor->Damping, 0.17f);
  EXPECT_TRUE(motor->IsStateEnabled("Run"));
  EXPECT_FALSE(motor->IsStateEnabled("Crouch"));

  // Gives the default 6.35 even though Run is active, whereas asking for Run gives twice that,
  // about 12.71.
  EXPECT_NEAR(motor->GetStateTopSpeed(""), kDefaultTopSpeed, 1e-3);
  EXPECT_NEAR(motor->GetStateTopSpeed("Run"), 2 * kDefaultTopSpeed, 1e-3);
  EXPECT_FLOAT_EQ(motor->Acceleration, 0.36f);
  hub_->Run->TryEnd();
  EXPECT_FLOAT_EQ(motor->Acceleration, 0.18f);
  EXPECT_EQ(log.ErrorCount(), 0);

  // An unknown state yields zero and logs one error. The count was still zero just above, so the
  // error comes from this call.
  EXPECT_EQ(motor->GetStateTopSpeed("Swim"), 0);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(FirstPersonMotorTest, AHeadBumpStopsTheJumpAndBlocksItForASecond) {
  auto* motor = MakePlayer({0, 0, 0});
  Box("ceiling", {0, 2.5f + 0.5f, 0}, {6, 1, 6});  // its underside 0.7 above the head
  ASSERT_TRUE(hub_->Jump->TryBegin());
  EXPECT_FALSE(motor->JumpAllowed());
  // A negative time means no bump yet. The loop takes the end of the jump activity as the sign of
  // a bump, and its limit of 100 steps keeps a missed ceiling from hanging the test.
  float bumped = -1;
  for (int i = 0; i < 100 && bumped < 0; ++i) {
    Application::Step();
    if (!hub_->Jump->IsRunning()) bumped = Time::time();
  }
  ASSERT_GE(bumped, 0) << "the head never met the ceiling";
  EXPECT_EQ(input_->headImpacts.size(), 1u);
  // This is true again straight after the bump, yet TryBegin is still refused 0.8 seconds later,
  // so this value alone does not tell whether a jump can begin.
  EXPECT_TRUE(motor->JumpAllowed());
  EXPECT_LT(motor->Position().y + 1.8f, 2.5f);

  Application::StepSeconds(0.8f);
  // The player must be back on the ground here, otherwise the refusal below could come from being
  // airborne rather than from the block after the bump.
  ASSERT_TRUE(motor->Grounded());
  EXPECT_FALSE(hub_->Jump->TryBegin());
  while (Time::time() < bumped + 1.0f) Application::Step();
  EXPECT_TRUE(hub_->Jump->TryBegin());
}

TEST_F(FirstPersonMotorTest, HoldingJumpAddsForceFromTheFourthAirborneStepUntilLanding) {
  auto* motor = MakePlayer({0, 0, 0});
  ASSERT_TRUE(hub_->Jump->TryBegin());
  std::vector<int> frames;
  std::vector<float> holds;
  for (int i = 0; i < 10; ++i) {
    Application::Step();
    frames.push_back(motor->JumpHoldFrames());
    holds.push_back(motor->JumpHoldForce());
  }
  // Finds the first step at which the counter reads 3. If it never does, the index equals the size
  // and the assertion stops the test; the margin of two also keeps the reads at third + 1 and
  // third + 2 inside the list.
  const size_t third = static_cast<size_t>(std::find(frames.begin(), frames.end(), 3) - frames.begin());
  ASSERT_LT(third, frames.size() - 2);
  for (size_t i = 0; i <= third; ++i) EXPECT_EQ(holds[i], 0) << "step " << i;
  // Added, then damped by 1 / (0.5 + 1) in the same step.
  EXPECT_NEAR(holds[third + 1], 0.003f / 1.5f, 1e-6);
  // The force builds on what is left from the step before: 0.003 / 1.5 = 0.002, then (0.002 +
  // 0.003) / 1.5 ≈ 0.00333. It would level off at 0.006.
  EXPECT_NEAR(holds[third + 2], (holds[third + 1] + 0.003f) / 1.5f, 1e-6);

  hub_->Jump->TryEnd();
  Application::StepSeconds(2);
  ASSERT_TRUE(motor->Grounded());
  // Landing clears both the counter and the stored force, so the next jump does not start with a
  // leftover push.
  EXPECT_EQ(motor->JumpHoldFrames(), 0);
  EXPECT_EQ(motor->JumpHoldForce(), 0);
  EXPECT_TRUE(motor->JumpAllowed());
}

TEST_F(FirstPersonMotorTest, AForceMeetingAWallKeepsTheShareAlongIt) {
  // The wall's face at x = 2.5; the force goes +x (and +z at 45°) from 0.13 away.
  struct Case {
    const char* name;
    Vector3 direction;
    float bounce, friction;
    // With strength 0.3 the arriving force is about 0.286. At 45 degrees the wall takes the x part
    // and leaves z at about 0.202; friction 0.5 halves that to 0.101. A bounce of 1 turns x round
    // and keeps the full length.
    Vector3 kept;  // the kept force as a share of the arriving one
  } cases[] = {
      {"45 degrees", Vector3(1, 0, 1).normalized(), 0, 0, Vector3(0, 0, std::sqrt(0.5f))},
      {"45 degrees with friction", Vector3(1, 0, 1).normalized(), 0, 0.5f, Vector3(0, 0, 0.5f * std::sqrt(0.5f))},
      {"head on", Vector3(1, 0, 0), 0, 0, Vector3::zero()},
      {"45 degrees bounced", Vector3(1, 0, 1).normalized(), 1, 0, Vector3(-1, 0, 1).normalized()},
  };
  Box("wall", {3, 2, 0}, {1, 4, 40});
  // The centre stands off the face by the radius 0.45, the controller's 0.08 margin and a gap of
  // 0.05. Even the 45 degree push moves about 0.2 along x, so the wall is met within the single
  // step taken.
  auto* motor = MakePlayer({2.5f - 0.45f - 0.08f - 0.05f, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    motor->SetPosition({2.5f - 0.45f - 0.08f - 0.05f, 0, 0});
    Application::StepFrames(3);
    motor->WallBounce = c.bounce;
    motor->WallFriction = c.friction;
    const float strength = 0.3f;
    motor->AddExternalForce(c.direction * strength);
    Application::Step();
    // The force is damped once (× 1 / 1.05) before it moves the body into the wall.
    Vector3 arriving = c.direction * (strength / 1.05f);
    Vector3 expected = c.kept * arriving.magnitude();
    EXPECT_NEAR(motor->ExternalForce().x, expected.x, 2e-3);
    EXPECT_NEAR(motor->ExternalForce().z, expected.z, 2e-3);
    // Clears the remaining force so that it cannot add to the next case.
    motor->Stop();
  }
}

TEST_F(FirstPersonMotorTest, OnlyAPlatformOnTheMovingPlatformLayerCarriesTheBody) {
  for (int layer : {framework::LayerUtility::kMovingPlatformLayer, 0}) {
    SCOPED_TRACE(layer);
    auto* platform = Box("platform", {0, 0.9f, 0}, {4, 0.2f, 4});  // top at y = 1
    platform->SetLayer(layer);
    auto* player = MakePlayer({0, 1, 0});
    ASSERT_TRUE(player->Grounded());
    // The platform counts as ground on either layer; what the layer decides is whether it also
    // becomes the platform that carries the body.
    ASSERT_EQ(player->Ground(), platform->transform());
    EXPECT_EQ(player->Platform(), layer == 0 ? nullptr : platform->transform());
    // The mover is added after the player has settled, so exactly 50 moves fall inside the
    // measurement. The platform is 4 wide and shifts by 0.5, so it stays under the player even
    // when it does not carry him.
    platform->AddComponent<FpMotorPlatformMover>()->step = {0.01f, 0, 0};
    Application::StepFrames(50);
    float carried = player->Position().x;
    if (layer == 0) {
      EXPECT_NEAR(carried, 0, 1e-3);
    } else {
      EXPECT_NEAR(carried, 0.5f, 0.02f);
      EXPECT_NEAR(player->SmoothPosition().x, carried, 0.02f);
    }
    GameObject::DestroyImmediate(player->gameObject());
    GameObject::DestroyImmediate(platform);
  }
}

TEST_F(FirstPersonMotorTest, WalkingIntoALooseRigidBodyPushesItOthersStay) {
  struct Case {
    const char* name;
    std::function<void(GameObject*, engine::Rigidbody*)> setUp;
    bool pushed;
  } cases[] = {
      {"loose", [](GameObject*, engine::Rigidbody*) {}, true},
      {"kinematic", [](GameObject*, engine::Rigidbody* body) { body->SetIsKinematic(true); }, false},
      {"static", [](GameObject* crate, engine::Rigidbody*) { crate->SetIsStatic(true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The near face is at z = 1, which leaves 0.55 between it and the player's capsule, and the
    // walk closes that gap within the 30 steps.
    auto* crate = Box("crate", {0, 0.5f, 1.5f}, {1, 1, 1});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    c.setUp(crate, body);
    auto* motor = MakePlayer({0, 0, 0});
    input_->moveInput = {0, 1};
    // The peak is kept because the crate's speed at the last step need not be its highest.
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
      Application::Step();
      fastest = std::max(fastest, body->velocity().z);
    }
    if (c.pushed) {
      // Push mode 0 sets the body's speed to the push force over its mass.
      EXPECT_NEAR(fastest, motor->PushForce / body->mass(), 0.5f);
      EXPECT_GT(crate->transform()->position().z, 1.6f);
    } else {
      EXPECT_LT(fastest, 0.01f);
    }
    // Both objects go before the next case, or the old crate would stand in the way of the new
    // one.
    GameObject::DestroyImmediate(motor->gameObject());
    GameObject::DestroyImmediate(crate);
  }
}

TEST_F(FirstPersonMotorTest, StandingUpUnderALowCeilingIsRefusedForAWhile) {
  auto* motor = MakePlayer({0, 0, 0});
  ASSERT_TRUE(hub_->Crouch->TryBegin());
  EXPECT_FLOAT_EQ(controller_->height(), 0.9f);
  // The underside is at 1.2, above the crouched height of 0.9 and below the standing 1.8. The
  // ceiling is added after crouching so that it never overlaps the standing body.
  auto* ceiling = Box("ceiling", {0, 1.2f + 0.5f, 0}, {6, 1, 6});
  Application::StepSeconds(0.6f);  // past the crouch's least running time
  EXPECT_FALSE(hub_->Crouch->TryEnd());
  EXPECT_TRUE(hub_->Crouch->IsRunning());
  EXPECT_FLOAT_EQ(controller_->height(), 0.9f);
  // The wait below is counted from this refusal.
  float refused = Time::time();

  // With the ceiling gone, the next refusal can come only from the waiting time and not from a
  // lack of room.
  GameObject::DestroyImmediate(ceiling);
  Application::Step();
  EXPECT_FALSE(hub_->Crouch->TryEnd());  // held for a second after the refusal
  while (Time::time() < refused + 1.0f) Application::Step();
  EXPECT_TRUE(hub_->Crouch->TryEnd());
  EXPECT_FLOAT_EQ(controller_->height(), 1.8f);
  EXPECT_TRUE(motor->Grounded());
}

TEST_F(FirstPersonMotorTest, SoftForcesAreSharedOverClampedAndRoundedFrames) {
  auto* motor = MakePlayer({0, 0, 0});
  const Vector3 force(1.2f, 0, 0);
  struct Case {
    float frames;
    // The frame count is rounded and held between 1 and 120: -3 becomes 1, 2.5 becomes 2, 119.6
    // becomes 120, and so does 500.
    int shares;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {2.5f, 2}, {3, 3}, {119.6f, 120}, {500, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frames " << c.frames);
    motor->Stop();
    motor->AddSoftForce(force, c.frames);
    const Vector3 share = force / static_cast<float>(c.shares);
    // The first share acts at once and the rest wait in the queue. Over 3 frames the force of 1.2
    // gives 0.4 now and two queued entries of 0.4; with one share the queue stays empty.
    EXPECT_NEAR(motor->ExternalForce().x, share.x, 1e-6);
    int queued = 0;
    for (const Vector3& frame : motor->SoftForceFrames()) {
      // A zero entry marks the end of the queued shares, so the count covers the unbroken run from
      // the front.
      if (frame == Vector3::zero()) break;
      EXPECT_NEAR(frame.x, share.x, 1e-6);
      ++queued;
    }
    EXPECT_EQ(queued, c.shares - 1);
  }

  // Each step takes the next share; a stop drops the rest.
  motor->Stop();
  motor->AddSoftForce(force, 4);
  Application::Step();
  // Of 1.2 over 4 frames, 0.3 acts at once and three shares are queued. The step takes one and
  // moves the others forward, leaving entries 0 and 1 filled and entry 2 zero.
  EXPECT_NEAR(motor->SoftForceFrames()[1].x, 0.3f, 1e-6);
  EXPECT_EQ(motor->SoftForceFrames()[2], Vector3::zero());
  motor->StopSoftForce();
  EXPECT_EQ(motor->SoftForceFrames()[0], Vector3::zero());

  // Slow motion sends every force through the queue, raised against the time scale; frozen time
  // takes none.
  motor->Stop();
  Time::SetTimeScale(0.5f);
  motor->AddForce(0.1f, 0, 0);
  // At half speed the force is divided by the time scale, 0.1 / 0.5 = 0.2, and arrives as a single
  // share with nothing queued.
  EXPECT_NEAR(motor->ExternalForce().x, 0.2f, 1e-6);
  EXPECT_EQ(motor->SoftForceFrames()[0], Vector3::zero());
  motor->Stop();
  Time::SetTimeScale(0);
  motor->AddForce(Vector3(0.1f, 0, 0));
  motor->AddSoftForce(Vector3(0.1f, 0, 0), 3);
  EXPECT_EQ(motor->ExternalForce(), Vector3::zero());
  EXPECT_EQ(motor->SoftForceFrames()[0], Vector3::zero());
}

TEST_F(FirstPersonMotorTest, TheDominantTerrainLayerWinsTheFirstOfEqualOnes) {
  // 3 × 1 cells over 3 × 3 units, three layers; cell weights row by row.
  auto* data = engine::TerrainData::FromJsonText(
      R"({"size": [3, 1, 3], "alphamapWidth": 3, "alphamapHeight": 1,
          "splatPrototypes": [{"texture": "A"}, {"texture": "B"}, {"texture": "C"}],
          "alphamaps": [0.2, 0.4, 0.4,  0, 0, 0,  0.1, 0.2, 0.7]})",
      "test");
  ASSERT_NE(data, nullptr);
  auto* terrain = GameObject::Create("terrain")->AddComponent<engine::Terrain>();
  terrain->transform()->SetPosition({10, 0, 10});
  terrain->SetTerrainData(data);
  struct Case {
    float x, z;
    // The terrain's corner is at (10, 10), so x = 10.5 falls in the first cell, where layers 1 and
    // 2 tie at 0.4 and layer 1 wins. The second cell has no weight at all and gives 0. Points
    // outside use the nearest cell, and a NaN coordinate falls back to the first.
    int index;
  } cases[] = {{10.5f, 10.5f, 1}, {11.5f, 11, 0}, {12.5f, 12, 2}, {9, 10, 1}, {20, 20, 2}, {NAN, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    // The height of 99 is far above the terrain and makes no difference to the answer.
    EXPECT_EQ(player::SurfaceDetector::GetTerrainTextureIndex(terrain, c.x, 99, c.z), c.index);
  }
  EXPECT_EQ(player::SurfaceDetector::GetTerrainTextureIndex(nullptr, 0, 0, 0), 0);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FirstPersonMotorTest, TheGroundTellsItsTextureAndSurface) {
  // The terrain data refers to its textures by name, so grass and rock need theirs to be found.
  // The material holds tiles directly, so that one goes without a name.
  auto* grass = new engine::Texture2D();
  grass->SetName("Grass");
  auto* rock = new engine::Texture2D();
  rock->SetName("Rock");
  auto* tiles = new engine::Texture2D();

  // Grounds whose tops stand 0.2 above the floor. A terrain of three cells along x at x 10..16,
  // over a collider; the terrain's corner is its object's position.
  auto* terrainObject = GameObject::Create("terrain");
  terrainObject->transform()->SetPosition({10, -0.8f, 0});
  auto* terrainBox = terrainObject->AddComponent<engine::BoxCollider>();
  terrainBox->SetSize({6, 1, 4});
  // The centre is offset by half the size because the terrain grows from its corner while a box
  // grows from its middle. The collider then spans x 10 to 16 and z 0 to 4, with its top at 0.2.
  terrainBox->SetCenter({3, 0.5f, 2});
  auto* terrain = terrainObject->AddComponent<engine::Terrain>();
  terrain->SetTerrainData(engine::TerrainData::FromJsonText(
      R"({"size": [6, 1, 4], "alphamapWidth": 3, "alphamapHeight": 1,
          "splatPrototypes": [{"texture": "Grass"}, {"texture": "Rock"}, {"texture": "Missing"}],
          "alphamaps": [0.9, 0.1, 0,  0, 0.6, 0.4,  0, 0.2, 0.8]})",
      "test"));

  auto* tiled = Box("tiled", {-10, -0.3f, 0}, {4, 1, 4});
  auto* material = new engine::Material();
  material->SetMainTexture(tiles);
  tiled->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  auto* marked = Box("marked", {0, -0.3f, 10}, {4, 1, 4});
  auto* surface = marked->AddComponent<player::SurfaceIdentifier>();
  surface->index = 3;

  struct Case {
    const char* name;
    Vector3 at;
    engine::Texture* texture;
    player::SurfaceIdentifier* surface;
  } cases[] = {
      {"terrain, first cell", {11, 0.2f, 2}, grass, nullptr},
      {"terrain, second cell", {13, 0.2f, 2}, rock, nullptr},
      {"terrain, third cell", {15, 0.2f, 2}, nullptr, nullptr},  // its layer names no loaded texture
      {"renderer", {-10, 0.2f, 0}, tiles, nullptr},
      {"surface identifier", {0, 0.2f, 10}, nullptr, surface},
      {"plain floor", {0, 0, -20}, nullptr, nullptr},
  };
  auto* motor = MakePlayer({0, 0, -20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    motor->SetPosition(c.at + Vector3(0, 0.05f, 0));
    // The body is placed 0.05 above the ground and needs these frames to land and take in the new
    // ground.
    Application::StepFrames(40);
    ASSERT_TRUE(motor->Grounded());
    EXPECT_EQ(motor->GroundTexture(), c.texture);
    // The hub has to report the same texture as the motor, including null when there is none.
    EXPECT_EQ(hub_->GroundTexture->Get().AsObject(), c.texture);
    EXPECT_EQ(motor->GroundSurface(), c.surface);
    EXPECT_EQ(hub_->GroundSurface->Get().AsObject(), c.surface);
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FirstPersonMotorTest, TheTriggerWrapsTheControllerAndFollowsItsSize) {
  auto* motor = MakePlayer({0, 0, 0});
  GameObject* trigger = motor->TriggerObject();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->transform()->parent(), motor->transform());
  EXPECT_EQ(trigger->layer(), framework::LayerUtility::kLocalPlayerLayer);
  EXPECT_EQ(trigger->GetComponent<player::PlayerTrigger>()->Motor.get(), motor);
  engine::CapsuleCollider* capsule = motor->TriggerCollider();
  EXPECT_TRUE(capsule->isTrigger());
  // The trigger is larger than the controller by 0.08 on each side: radius 0.53 and height 1.96
  // when standing.
  EXPECT_FLOAT_EQ(capsule->radius(), 0.45f + 0.08f);
  EXPECT_FLOAT_EQ(capsule->height(), 1.8f + 0.16f);
  hub_->Crouch->TryBegin();
  // No step is taken after crouching, so the trigger must be resized within TryBegin itself, to
  // 0.9 + 0.16 = 1.06.
  EXPECT_FLOAT_EQ(capsule->height(), 0.9f + 0.16f);
  EXPECT_EQ(capsule->center(), controller_->center());
}

}  // namespace first_person_motor_test
