/*
 * Exercises the first-person camera inside a stepped engine world: tests build a player with hub,
 * motor, probes and an eye, run frames, and read back angles, springs, field of view and pose.
 * MakePlayer fills the pointers that the helpers and tests share, so it comes before Look,
 * DriveBody or View. Several tests send hub events and check spring velocities with no frame in
 * between, which shows the bare impulse before the springs move. Tests that build a player per
 * case destroy it before the next one.
 */
#include "player/FirstPersonCamera.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "framework/EventHub.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "framework/TargetEventChannel.h"
#include "player/ActivityShake.h"
#include "player/CameraLookTarget.h"
#include "player/FirstPersonMotor.h"
#include "player/FirstPersonRig.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace first_person_camera_test {

using engine::Application;
using engine::GameObject;
using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using framework::ComponentState;
using player::FirstPersonCamera;

// About 0.449 s, or 22.4 of the 0.02 s steps the fixture runs, so measured cycles come out as 22
// or 23 whole steps.
constexpr float kBobPeriod = 2 * Mathf::PI / 14;  // the vertical bob's rate 1.4 × 10 radians a second

// Stands in for the first-person input: answers the move and look input.
class CameraInputProbe : public engine::Behaviour {
  LANTERN_OBJECT(CameraInputProbe, engine::Behaviour)
  Vector2 moveInput;
  Vector2 lookInput;

  // The hub is looked up on the probe's own object, so the probe belongs on the object that
  // carries the hub. Without one it attaches to nothing and answers nothing.
  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  Vector2 OnGet_MoveInput() { return moveInput; }
  void OnSet_MoveInput(Vector2 v) { moveInput = v; }
  Vector2 OnGet_LookInput() { return lookInput; }
};
LANTERN_REGISTER(CameraInputProbe) {
  LANTERN_CALLABLE(OnGet_MoveInput);
  LANTERN_CALLABLE(OnSet_MoveInput);
  LANTERN_CALLABLE(OnGet_LookInput);
}

// Owns the view mode, which nothing in the game answers.
class CameraViewProbe : public engine::Behaviour {
  LANTERN_OBJECT(CameraViewProbe, engine::Behaviour)
  bool firstPerson = true;

  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  bool OnGet_FirstPersonView() { return firstPerson; }
  void OnSet_FirstPersonView(bool v) { firstPerson = v; }
};
LANTERN_REGISTER(CameraViewProbe) {
  LANTERN_CALLABLE(OnGet_FirstPersonView);
  LANTERN_CALLABLE(OnSet_FirstPersonView);
}

// Moves the controller at an exact velocity every physics step, in place of the motor.
class CameraBodyDriver : public engine::Behaviour {
  LANTERN_OBJECT(CameraBodyDriver, engine::Behaviour)
  Vector3 velocity;
  void FixedUpdate() override {
    GetComponent<engine::CharacterController>()->Move(velocity * Time::deltaTime());
  }
};
LANTERN_REGISTER(CameraBodyDriver) {}

// One physics step per frame; a floor whose top is at y = 0; a 1.8 high player (the motor makes its
// radius 0.45) with the camera on a child object.
class FirstPersonCameraTest : public lantern_test::EngineTest {
 protected:
  // The frame delta equals the physics step, so frame counts turn directly into time, 0.02 s each.
  // The floor's centre lies at −0.5 and it is 1 thick, which puts its top at 0.
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    Box("floor", {0, -0.5f, 0}, {400, 1, 400});
  }

  GameObject* Box(const char* name, Vector3 position, Vector3 size, bool trigger = false) {
    auto* box = GameObject::Create(name);
    box->transform()->SetPosition(position);
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    return box;
  }

  // Builds a state preset as text: a line naming the component type, then the given lines, each a
  // field name and its value. "BaseFieldOfView 40" replaces that field while the state is on.
  static ComponentState State(const std::string& name, const std::string& lines) {
    return ComponentState("FirstPersonCamera", name,
                          new engine::TextAsset("ComponentType FirstPersonCamera\n" + lines, name));
  }

  // Woken as a scene would wake it and settled on the ground. `configure` runs before the wake.
  FirstPersonCamera* MakePlayer(framework::StateList states = {},
                                const std::function<void(FirstPersonCamera*)>& configure = {}) {
    // Up to SetActive the object sleeps, so the camera finds its states, its settings and the
    // components beside it when it wakes. A component added after SetActive wakes later than the
    // camera.
    auto rig = player_test_rig::FirstPersonRig::Begin("player");
    player_ = rig.object;
    player_->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    controller_ = rig.controller;
    hub_ = rig.hub;
    input_ = player_->AddComponent<CameraInputProbe>();
    motor_ = player_->AddComponent<player::FirstPersonMotor>();
    driver_ = player_->AddComponent<CameraBodyDriver>();
    driver_->SetEnabled(false);
    camera_ = rig.AddEye("eye");
    eye_ = camera_->gameObject();
    camera_->States = std::move(states);
    if (configure) configure(camera_);
    player_->SetActive(true);
    Application::StepFrames(5);
    return camera_;
  }

  // The body moves at exactly `velocity` in the air, where nothing but the driver moves it.
  void DriveBody(Vector3 velocity) {
    // Motor and driver would both move the same controller, so one is switched off for the other.
    // Nothing here switches back, and callers lift the body off the floor themselves.
    motor_->SetEnabled(false);
    driver_->SetEnabled(true);
    driver_->velocity = velocity;
  }

  // The input lasts for one frame. The probe would answer the same delta again in each later frame
  // if it were not put back to zero.
  void Look(Vector2 delta) {
    input_->lookInput = delta;
    Application::Step();
    input_->lookInput = Vector2::zero();
  }

  engine::Camera* View() const { return eye_->GetComponent<engine::Camera>(); }

  // Set by MakePlayer and replaced by its next call. They do not own what they point to, so after
  // the player is destroyed they must not be used until a new one is made.
  GameObject* player_ = nullptr;
  GameObject* eye_ = nullptr;
  engine::CharacterController* controller_ = nullptr;
  framework::FirstPersonEventHub* hub_ = nullptr;
  CameraInputProbe* input_ = nullptr;
  player::FirstPersonMotor* motor_ = nullptr;
  CameraBodyDriver* driver_ = nullptr;
  FirstPersonCamera* camera_ = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The view is compared in each frame with the formula it must obey: smoothed body position plus
// the two springs' states, turned by the player's rotation. With three frames per physics step,
// 180 frames are 60 steps or 1.2 s of walking.
TEST_F(FirstPersonCameraTest, TheViewFollowsTheSmoothedBodyAndTurnsThePlayerToTheYaw) {
  auto* camera = MakePlayer();
  Application::SetFrameDelta(Time::fixedDeltaTime() / 3);  // frames between physics steps smooth the body
  engine::Transform* view = eye_->transform();
  ExpectNear(view->position(), motor_->SmoothPosition() + camera->EyeOffset, 1e-4f);
  Look({90, 0});
  EXPECT_FLOAT_EQ(camera->Yaw(), 90);
  input_->moveInput = {0, 1};
  float largestLag = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Application::Step();
    // The eye spring rests at the eye offset and the jolt spring at zero, so their sum already
    // holds the offset.
    const Vector3 springs = camera->EyeSpring()->State + camera->JoltSpring()->State;
    ExpectNear(view->position(), motor_->SmoothPosition() + player_->transform()->rotation() * springs, 1e-4f);
    largestLag = Mathf::Max(largestLag, Vector3::Distance(motor_->SmoothPosition(), motor_->Position()));
  }
  EXPECT_GT(largestLag, 0.01f);  // the view rides the smoothed position, not the body
  EXPECT_NEAR(player_->transform()->eulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(view->eulerAngles().y, 90, 1e-3f);
  EXPECT_GT(motor_->Position().x, 1);  // walking forward goes where the view turned
  EXPECT_EQ(log.ErrorCount(), 0);
}

// A snap shows without a frame: the eye spring returns to rest and the field of view jumps to its
// target. SetRotation snaps by default and its third argument changes nothing in these cases;
// SetAngle and the hub's Rotation turn the view without snapping.
TEST_F(FirstPersonCameraTest, SetRotationTakesAnglesAbove90AsNegativeAndSnapsWhenAsked) {
  auto* camera = MakePlayer();
  struct Case {
    const char* name;
    std::function<void()> set;
    Vector2 angle;  // pitch, yaw
    bool snaps;
  };
  // A pitch above 90 loses 360: 350 becomes −10 and 100 becomes −260, while 80 stays. The yaw of
  // −400 is kept as given.
  const std::vector<Case> cases = {
      {"angle", [&] { camera->SetRotation({350, 20}); }, {-10, 20}, true},
      {"snap off", [&] { camera->SetRotation({350, 20}, false); }, {-10, 20}, false},
      {"third argument", [&] { camera->SetRotation({350, 20}, false, true); }, {-10, 20}, false},
      {"snap on", [&] { camera->SetRotation({80, 20}, true, false); }, {80, 20}, true},
      {"Angle", [&] { camera->SetAngle({100, -400}); }, {-260, -400}, false},
      {"hub Rotation", [&] { hub_->Rotation->Set({350, 20}); }, {-10, 20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetFieldOfViewOffset(0);
    // This snapping call gives each case the same start, springs at rest and 60 degrees. The force
    // then displaces the eye and the offset asks for 65, so whether the case snaps decides between
    // 65 and 60.
    camera->SetRotation({0, 0});
    camera->AddEyeForce(0, -0.5f, 0);
    camera->SetFieldOfViewOffset(5);
    c.set();
    EXPECT_EQ(camera->Angle(), c.angle);
    EXPECT_EQ(hub_->Rotation->Get(), c.angle);
    EXPECT_EQ(camera->EyeSpring()->State == camera->EyeOffset, c.snaps);
    EXPECT_EQ(camera->EyeSpring()->Velocity == Vector3::zero(), c.snaps);
    EXPECT_FLOAT_EQ(View()->fieldOfView(), c.snaps ? 65.0f : 60.0f);
  }
}

TEST_F(FirstPersonCameraTest, LookInputWrapsOnceAndClampsOnlyWhenThereIsInput) {
  auto* camera = MakePlayer();
  struct Case {
    Vector2 angle;     // pitch, yaw
    Vector2 look;      // x to yaw, y to pitch
    Vector2 expected;  // pitch, yaw
  };
  // Yaw comes back by a single turn: 365 + 5 = 370 gives 10, and −395 − 5 = −400 gives −40. Pitch
  // stops at ±90, so 85 + 15 ends at 90. With no look input, even a pitch of −100 and a yaw of 500
  // are left alone.
  const Case cases[] = {
      {{0, 365}, {5, 0}, {0, 10}},       {{0, -395}, {-5, 0}, {0, -40}},  {{85, 0}, {0, 15}, {90, 0}},
      {{-85, 0}, {0, -10}, {-90, 0}},    {{-100, 500}, {0, 0}, {-100, 500}}, {{10, 20}, {1, -2}, {8, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.angle.x << ", " << c.angle.y);
    camera->SetAngle(c.angle);
    Look(c.look);
    EXPECT_EQ(camera->Angle(), c.expected);
    Application::Step();  // no input: it stays
    EXPECT_EQ(camera->Angle(), c.expected);
  }
  camera->YawRange = {-45, 45};
  camera->SetAngle({0, 40});
  // 40 + 10 would be 50; the range cuts it to 45, where the remaining checks start.
  Look({10, 0});
  EXPECT_EQ(camera->Angle(), Vector2(0, 45));

  Time::SetTimeScale(0);  // frozen
  Look({10, 10});
  EXPECT_EQ(camera->Angle(), Vector2(0, 45));
  // Time must run again here, or the next check would pass because of the freeze and not because
  // of the death.
  Time::SetTimeScale(1);

  hub_->Dead->TryBegin();
  Look({10, 10});
  EXPECT_EQ(camera->Angle(), Vector2(0, 45));
}

// The impact becomes velocity the moment it is sent. No frame runs between the sending and the
// checks, so the springs have not yet reacted, and of a dip spread over four frames only the first
// quarter is seen.
TEST_F(FirstPersonCameraTest, ALandingDipsTheEyeAndRollsEitherWay) {
  auto* camera = MakePlayer();
  struct Case {
    float impact;
    int dipFrames;
    float dip;   // downward eye velocity now
    float roll;  // roll velocity now, either sign
  };
  // SmoothStep is t²(3 − 2t): t = 0.275 gives about 0.185 for the dip. The roll eases that result
  // once more, to about 0.090, and doubles it to 0.181.
  const float light = Mathf::SmoothStep(0, 1, 11 * 0.025f);
  const Case cases[] = {
      {1, 1, 1, 2},
      {-1, 1, 1, 2},
      {0.2f, 1, light, 2 * Mathf::SmoothStep(0, 1, light)},
      {1, 4, 0.25f, 2},  // the rest follows in the next three steps
      {0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "impact " << c.impact << " over " << c.dipFrames);
    camera->LandingDipFrames = c.dipFrames;
    camera->SnapSprings();
    hub_->FallImpact->Send(c.impact);
    EXPECT_FLOAT_EQ(camera->EyeSpring()->Velocity.y, -c.dip);
    EXPECT_FLOAT_EQ(std::fabs(camera->RollSpring()->Velocity.z), c.roll);
    EXPECT_EQ(camera->EyeSpring()->Velocity.x, 0);
    EXPECT_EQ(camera->RollSpring()->Velocity.x, 0);
  }
  camera->LandingDipFrames = 1;
  int left = 0;
  int right = 0;
  // The sign of the roll varies between landings. If both signs are equally likely, twenty
  // landings all fall on one side about once in 524,000 runs.
  for (int i = 0; i < 20; ++i) {
    camera->SnapSprings();
    hub_->FallImpact->Send(1);
    (camera->RollSpring()->Velocity.z > 0 ? right : left)++;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

// The height is set before the wake on the camera's root, which is the player. The fall outlasts
// MakePlayer's five frames, so the landing happens inside the loop, which watches for 2 s.
TEST_F(FirstPersonCameraTest, ARealFallDipsTheEyeAndTheSpringsSettleBack) {
  auto* camera = MakePlayer({}, [](FirstPersonCamera* cam) { cam->transform()->root()->SetPosition({0, 3, 0}); });
  float lowest = camera->EyeOffset.y;
  float largestRoll = 0;
  for (int frame = 0; frame < 100; ++frame) {
    Application::Step();
    lowest = Mathf::Min(lowest, camera->EyeSpring()->State.y);
    largestRoll = Mathf::Max(largestRoll, std::fabs(camera->RollSpring()->State.z));
  }
  EXPECT_TRUE(motor_->Grounded());
  EXPECT_LT(lowest, camera->EyeOffset.y - 0.5f);
  EXPECT_GT(largestRoll, 0.1f);
  Application::StepSeconds(10);
  // Compared exactly: a spring has to come to a stop on its rest state, and one that only creeps
  // towards it would fail here.
  EXPECT_EQ(camera->EyeSpring()->State, camera->EyeOffset);
  EXPECT_EQ(camera->RollSpring()->State, Vector3::zero());
}

// The limit is exclusive and applies to both signs: 29.9 still takes the impulse, 30 does not. The
// roll can be written straight into the spring state because no frame runs before the check. An
// impact of 0.5 becomes a roll velocity of 10.
TEST_F(FirstPersonCameraTest, HeadImpactsRollOnlyWithinThirtyDegrees) {
  auto* camera = MakePlayer();
  const struct {
    float roll;
    bool adds;
  } cases[] = {{0, true}, {29.9f, true}, {-29.9f, true}, {30, false}, {-30, false}, {45, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    camera->SnapSprings();
    camera->RollSpring()->State.z = c.roll;
    hub_->HeadImpact->Send(0.5f);
    EXPECT_FLOAT_EQ(camera->RollSpring()->Velocity.z, c.adds ? 10.0f : 0.0f);
  }
}

// The same jolt must arrive through the hub and through an event sent to the player's root,
// although the camera sits on a child. A blast of 0.5 pushes 0.5 on x and z and 5 down, with a
// roll of 1 to 2 either way; a stomp of 2 pushes 2 down without a roll.
TEST_F(FirstPersonCameraTest, BlastsAndStompsJoltThroughTheHubAndTheRootsTargetEvents) {
  using Channel = framework::TargetEventChannel<void(float)>;
  auto* camera = MakePlayer();
  const auto options = framework::TargetEventOptions::ReceiverOptional;
  const struct {
    const char* name;
    std::function<void()> send;
    Vector3 jolt;
    bool rolls;
  } cases[] = {
      {"hub blast", [&] { hub_->BombShake->Send(0.5f); }, {0.5f, -5, 0.5f}, true},
      {"channel blast", [&] { Channel::Send(player_->transform(), FirstPersonCamera::kBlastEventName, 0.5f, options); },
       {0.5f, -5, 0.5f}, true},
      {"hub stomp", [&] { hub_->GroundStomp->Send(2); }, {0, -2, 0}, false},
      {"channel stomp", [&] { Channel::Send(player_->transform(), FirstPersonCamera::kStompEventName, 2, options); },
       {0, -2, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SnapSprings();
    c.send();
    ExpectNear(camera->JoltSpring()->Velocity, c.jolt, 1e-6f);
    const float roll = std::fabs(camera->RollSpring()->Velocity.z);
    if (c.rolls) {
      EXPECT_GE(roll, 1);
      EXPECT_LE(roll, 2);
    } else {
      EXPECT_EQ(roll, 0);
    }
  }
  camera->SetEnabled(false);
  camera->SnapSprings();
  // The disabled camera no longer receives the event, and because the receiver is optional the
  // send leaves no error line either.
  Channel::Send(player_->transform(), FirstPersonCamera::kBlastEventName, 1, options);
  EXPECT_EQ(camera->JoltSpring()->Velocity, Vector3::zero());
  EXPECT_EQ(log.ErrorCount(), 0);
}

// The threshold is compared with the squared speed, so a speed of 4 passes with 16 and 3 stays
// under it with 9. Ten periods are about 4.5 s, in which 9 to 12 callbacks are accepted.
TEST_F(FirstPersonCameraTest, TheStepCallbackRunsOncePerBobCycleAtOrAboveTheThreshold) {
  const struct {
    Vector3 velocity;
    size_t least;
  } cases[] = {{{4, 0, 0}, 9}, {{3, 0, 0}, 0}};  // squared speeds 16 and 9, threshold 10
  for (const auto& c : cases) {
    SCOPED_TRACE(c.velocity.x);
    auto* camera = MakePlayer({}, [](FirstPersonCamera* cam) { cam->BobOnlyWhenGrounded = false; });
    std::vector<float> steps;
    camera->StepCallback += engine::Delegate<void()>::Lambda([&] { steps.push_back(Time::time()); }, "<steps>");
    controller_->transform()->SetPosition({0, 5, 0});
    DriveBody(c.velocity);
    Application::StepSeconds(10 * kBobPeriod);
    if (c.least == 0) {
      EXPECT_TRUE(steps.empty());
    } else {
      EXPECT_GE(steps.size(), c.least);
      EXPECT_LE(steps.size(), c.least + 3);
      // The first check compares with an empty memory; from the second call on, one per cycle.
      for (size_t i = 2; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], kBobPeriod, 0.021f);
    }
    // Destroyed before `steps` leaves scope, because the callback holds a reference to it.
    GameObject::DestroyImmediate(player_);
  }
}

TEST_F(FirstPersonCameraTest, TheBobSpeedKeepsThreeDecimalsAndDecaysWhenTheBodyStops) {
  auto* camera = MakePlayer({}, [](FirstPersonCamera* cam) { cam->BobOnlyWhenGrounded = false; });
  // Bob speed is the squared speed times the scale, kept to three decimals and capped at 100:
  // 2.0004 gives 2.000, 2.0006 gives 2.001, 3 × 2 gives 6 and 200 gives 100. Driving at the square
  // root makes the table's value the squared speed.
  const struct {
    float squaredSpeed;
    float scale;
    float expected;
  } cases[] = {{2.0004f, 1, 2.0f}, {2.0006f, 1, 2.001f}, {3, 2, 6}, {200, 1, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.squaredSpeed);
    controller_->transform()->SetPosition({0, 5, 0});
    camera->BobSpeedScale = c.scale;
    DriveBody({std::sqrt(c.squaredSpeed), 0, 0});
    Application::StepFrames(3);
    EXPECT_FLOAT_EQ(camera->BobSpeed(), c.expected);
  }
  camera->BobSpeedScale = 1;
  DriveBody({std::sqrt(2.0004f), 0, 0});
  Application::StepFrames(3);
  // Once the body stops, each frame keeps 93 percent of the last value: 2.0, 1.86, 1.7298, 1.6087,
  // 1.4961. StopSprings cuts this tail short, so the frame after it reads 0.
  driver_->velocity = Vector3::zero();
  float expected = 2.0f;
  for (int frame = 0; frame < 4; ++frame) {
    Application::Step();
    expected *= 0.93f;
    EXPECT_FLOAT_EQ(camera->BobSpeed(), expected);
  }
  camera->StopSprings();
  Application::Step();
  EXPECT_EQ(camera->BobSpeed(), 0);
}

// The shake is an offset laid over the set angle, x on pitch and y on yaw. Each frame has to take
// the previous offset out before adding the new one; if offsets piled up, the pitch would leave 5
// plus the current shake.
TEST_F(FirstPersonCameraTest, AShakeWandersAroundTheViewAndGivesItBackWhenSwitchedOff) {
  auto* camera = MakePlayer();
  camera->SetAngle({5, 30});
  camera->ShakeSpeed = 100;
  float largest = 0;
  for (int frame = 0; frame < 50; ++frame) {
    Application::Step();
    largest = Mathf::Max(largest, (camera->Angle() - Vector2(5, 30)).magnitude());
    EXPECT_NEAR(camera->Pitch(), 5 + camera->CurrentShake().x, 1e-3f);
    EXPECT_NEAR(camera->Yaw(), 30 + camera->CurrentShake().y, 1e-3f);
  }
  EXPECT_GT(largest, 0.01f);
  camera->ShakeSpeed = 0;
  Application::Step();
  EXPECT_NEAR(camera->Pitch(), 5, 1e-3f);
  EXPECT_NEAR(camera->Yaw(), 30, 1e-3f);
  EXPECT_EQ(camera->CurrentShake(), Vector3::zero());
}

TEST_F(FirstPersonCameraTest, AQuakeShakesTheEyeAndRollWhileItRunsAndSettlesAfter) {
  auto* camera = MakePlayer({}, [](FirstPersonCamera* cam) { cam->QuakeRollFactor = 1; });
  player_->AddComponent<player::ActivityShake>();
  ASSERT_TRUE(hub_->Quake->TryBeginWithArgument(Vector3(0.05f, 0.05f, 1)));
  float largestEye = 0;
  float largestRoll = 0;
  for (int frame = 0; frame < 45; ++frame) {
    Application::Step();
    largestEye = Mathf::Max(largestEye, (camera->EyeSpring()->State - camera->EyeOffset).magnitude());
    largestRoll = Mathf::Max(largestRoll, std::fabs(camera->RollSpring()->State.z));
  }
  EXPECT_GT(largestEye, 1e-3f);
  EXPECT_GT(largestRoll, 1e-3f);
  // The loop covered 0.9 s; at 1.1 s the quake has ended by itself, and the springs can settle.
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(hub_->Quake->IsRunning());
  Application::StepSeconds(10);
  EXPECT_EQ(camera->EyeSpring()->State, camera->EyeOffset);
  EXPECT_EQ(camera->RollSpring()->State, Vector3::zero());
}

// BaseFieldOfView changes at once with the state, while the camera's real angle follows over the
// blend time. Frames alone stop a hair short of 40 and add nothing after the end; the direct
// ApplyFieldOfView call lands on the target.
TEST_F(FirstPersonCameraTest, TheFieldOfViewBlendsToANamedStatesTargetAndBack) {
  auto* camera = MakePlayer({State("Zoom", "BaseFieldOfView 40")});
  ASSERT_FLOAT_EQ(View()->fieldOfView(), 60);
  ASSERT_TRUE(hub_->Zoom->TryBegin());  // the hub switches the Zoom state on
  ASSERT_EQ(camera->BaseFieldOfView, 40);
  float previous = 60;
  for (int frame = 0; frame < 10; ++frame) {  // 0.2 s
    Application::Step();
    if (frame < 9) {
      EXPECT_LT(View()->fieldOfView(), previous);
    }
    previous = View()->fieldOfView();
  }
  // The last step falls just before the end time: what remains of the way stays.
  EXPECT_NEAR(previous, 40, 0.01f);
  EXPECT_GE(previous, 40);
  Application::StepFrames(5);
  EXPECT_EQ(View()->fieldOfView(), previous);
  camera->ApplyFieldOfView();  // after the end: the target at once
  EXPECT_FLOAT_EQ(View()->fieldOfView(), 40);

  ASSERT_TRUE(hub_->Zoom->TryEnd());
  EXPECT_EQ(camera->BaseFieldOfView, 60);
  Application::StepFrames(10);
  EXPECT_NEAR(View()->fieldOfView(), 60, 0.05f);
}

// The zero stays in the field until a frame runs, and is then raised to 0.01 s. A frame is 0.02 s
// long, so the blend is already over at its first step.
TEST_F(FirstPersonCameraTest, ABlendTimeOfZeroIsRaisedAndTheTargetShowsAtTheFirstStep) {
  auto* camera = MakePlayer({State("Zoom", "BaseFieldOfView 40\nFieldOfViewBlendTime 0")});
  ASSERT_TRUE(hub_->Zoom->TryBegin());
  EXPECT_EQ(camera->FieldOfViewBlendTime, 0);
  Application::Step();
  EXPECT_FLOAT_EQ(camera->FieldOfViewBlendTime, 0.01f);
  EXPECT_FLOAT_EQ(View()->fieldOfView(), 40);
}

// Starting the zoom ends the run, and while it lasts a new run is refused. Zoom has a least
// running time, hence the 0.3 s before it is asked to end.
TEST_F(FirstPersonCameraTest, ZoomingEndsRunningAndKeepsItFromStarting) {
  MakePlayer();
  ASSERT_TRUE(hub_->Run->TryBegin());
  ASSERT_TRUE(hub_->Zoom->TryBegin());
  EXPECT_FALSE(hub_->Run->IsRunning());
  EXPECT_FALSE(hub_->Run->TryBegin());
  Application::StepSeconds(0.3f);
  ASSERT_TRUE(hub_->Zoom->TryEnd());
  EXPECT_TRUE(hub_->Run->TryBegin());
}

TEST_F(FirstPersonCameraTest, TheCameraIsPulledInFrontOfAWallButNotOfATrigger) {
  // The eye rests 0.8 ahead of the body, inside a wall whose face stands just beyond the body's
  // front; a thin trigger stands just in front of the face.
  const float wallFace = 0.6f;
  const struct {
    const char* name;
    bool wall;
    bool trigger;
    bool avoid;
    bool pulled;
  } cases[] = {
      {"wall", true, false, true, true},
      {"not avoiding", true, false, false, false},
      {"trigger", false, true, true, false},
      {"trigger before a wall", true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GameObject*> boxes;
    // The trigger is 0.04 thick around 0.57, so it spans 0.55 to 0.59: ahead of the body's front
    // at 0.45 and just before the wall face at 0.6. In the last case it must not hide the wall
    // behind it.
    if (c.trigger) boxes.push_back(Box("trigger", {0, 1.5f, wallFace - 0.03f}, {4, 3, 0.04f}, true));
    if (c.wall) boxes.push_back(Box("wall", {0, 1.5f, wallFace + 0.5f}, {4, 3, 1}));
    auto* camera = MakePlayer({}, [&](FirstPersonCamera* cam) {
      cam->EyeOffset = {0, 1.75f, 0.8f};
      cam->AvoidClipping = c.avoid;
    });
    const float radius = controller_->radius();
    const float rest = motor_->SmoothPosition().z + 0.8f;
    ASSERT_GT(rest, wallFace);  // the eye would be in the wall
    const Vector3 position = eye_->transform()->position();
    // The camera keeps one controller radius from the face: 0.6 − 0.45 = 0.15. Measured from the
    // rest place at about 0.8, the correction is 0.6 − (0.8 + 0.45) = −0.65.
    EXPECT_NEAR(position.z, c.pulled ? wallFace - radius : rest, 1e-3f);
    EXPECT_NEAR(camera->ClipCorrection().z, c.pulled ? wallFace - (rest + radius) : 0, 1e-3f);
    GameObject::DestroyImmediate(player_);
    for (GameObject* box : boxes) GameObject::DestroyImmediate(box);
  }
}

TEST_F(FirstPersonCameraTest, OnlyTheFirstChildCameraBecomesTheOverlay) {
  // Made in this order before the wake: a child without a camera, then two with one.
  auto* camera = MakePlayer({}, [&](FirstPersonCamera*) {
    for (const char* name : {"plain", "overlay", "second"}) {
      auto* child = GameObject::Create(name);
      child->transform()->SetParent(eye_->transform(), false);
      child->transform()->SetLocalPosition({0.1f, 0.2f, 0.3f});
      if (std::string(name) != "plain") child->AddComponent<engine::Camera>();
    }
  });
  (void)camera;
  EXPECT_EQ(player_->layer(), framework::LayerUtility::kLocalPlayerLayer);
  // Bits 30 and 31 are cleared here, and the overlay below has bit 31 alone. The second child
  // camera is left untouched, with every mask bit set and its own offset kept.
  EXPECT_EQ(View()->cullingMask(), 0x3FFFFFFF);
  EXPECT_EQ(View()->depth(), 0);

  auto* overlayObject = eye_->transform()->Find("overlay");
  auto* overlay = overlayObject->GetComponent<engine::Camera>();
  EXPECT_EQ(overlayObject->localPosition(), Vector3::zero());
  EXPECT_EQ(overlay->clearFlags(), engine::CameraClearFlags::Depth);
  EXPECT_EQ(overlay->cullingMask(), static_cast<int>(0x80000000u));
  EXPECT_EQ(overlay->depth(), 1);
  EXPECT_FLOAT_EQ(overlay->farClipPlane(), 100);
  EXPECT_FLOAT_EQ(overlay->nearClipPlane(), 0.01f);
  EXPECT_FLOAT_EQ(overlay->fieldOfView(), 60);

  auto* secondObject = eye_->transform()->Find("second");
  auto* second = secondObject->GetComponent<engine::Camera>();
  EXPECT_EQ(secondObject->localPosition(), Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(second->clearFlags(), engine::CameraClearFlags::Skybox);
  EXPECT_EQ(second->cullingMask(), -1);
  EXPECT_FLOAT_EQ(second->farClipPlane(), 1000);
  EXPECT_EQ(eye_->transform()->Find("plain")->localPosition(), Vector3(0.1f, 0.2f, 0.3f));
}

// Goes through one cycle in order: first person, toggle, pin, unpin, toggle back. Each stage
// starts from what the last one left, so the blocks cannot be moved around.
TEST_F(FirstPersonCameraTest, ThirdPersonViewEasesOutAimsAtWhatIsAheadAndCanBePinned) {
  Box("wall", {0, 1.5f, 10.5f}, {20, 3, 1});  // its face at z = 10
  auto* camera = MakePlayer();
  engine::Transform* view = eye_->transform();
  auto* mode = player_->AddComponent<CameraViewProbe>();
  Application::Step();
  ExpectNear(camera->LookPoint(), view->position() + view->forward() * 1000, 1e-3f);  // looks through walls
  camera->OnStart_PinCamera();  // first-person view: nothing
  EXPECT_EQ(camera->FixedPosition(), Vector3::zero());

  camera->OnMessage_ToggleView();
  EXPECT_FALSE(mode->firstPerson);
  Application::StepFrames(10);
  // Each frame covers 2 percent of the way that is left, so ten frames reach 1 − 0.98^10, about
  // 0.183.
  EXPECT_NEAR(camera->ThirdPersonBlend(), 1 - std::pow(0.98f, 10), 1e-4f);
  EXPECT_NEAR(camera->LookPoint().z, 10, 1e-3f);
  ExpectNear(hub_->LookDirection->Get(), (camera->LookPoint() - view->position()).normalized(), 1e-5f);
  ExpectNear(hub_->AimDirection->Get(), view->forward(), 1e-6f);  // the weapons' aim: straight ahead

  auto* target = GameObject::Create("target");
  target->transform()->SetParent(player_->transform(), false);
  target->transform()->SetLocalPosition({0, 1, 3});
  target->AddComponent<player::CameraLookTarget>();
  // The head: where the pose stood before the third-person offset moved it.
  const Vector3 head =
      motor_->SmoothPosition() + camera->EyeSpring()->State + Vector3(0, camera->JoltSpring()->State.y, 0);
  camera->OnStart_PinCamera();
  const Vector3 pin = camera->FixedPosition();
  ExpectNear(pin - view->position(), view->position() - head, 1e-4f);  // pushed as far again from the head
  EXPECT_GT((pin - head).magnitude(), 0.05f);
  Application::StepFrames(3);
  ExpectNear(view->position(), pin, 1e-5f);
  // The target stands at (0, 1, 3) with the player at the origin; the camera aims one unit above
  // it.
  ExpectNear(view->forward(), (Vector3(0, 2, 3) - pin).normalized(), 1e-4f);

  camera->OnStop_PinCamera();
  EXPECT_EQ(camera->FixedPosition(), Vector3::zero());
  EXPECT_EQ(camera->ThirdPersonBlend(), 0);
  camera->OnMessage_ToggleView();
  Application::Step();
  EXPECT_EQ(camera->ThirdPersonBlend(), 0);
  EXPECT_GT(camera->LookPoint().z, 900);
}

// With a zero offset the look point stays at the origin in both modes, although first person
// otherwise puts it 1000 ahead. Whatever reads LookPoint in such a set-up gets zero.
TEST_F(FirstPersonCameraTest, WithoutAThirdPersonOffsetTheLookPointIsNeverRefreshed) {
  auto* camera = MakePlayer({}, [](FirstPersonCamera* cam) { cam->ThirdPersonOffset = Vector3::zero(); });
  auto* mode = player_->AddComponent<CameraViewProbe>();
  for (bool firstPerson : {true, false}) {
    mode->firstPerson = firstPerson;
    Application::StepFrames(5);
    EXPECT_EQ(camera->LookPoint(), Vector3::zero());
    EXPECT_EQ(camera->ThirdPersonBlend(), 0);
  }
}

// The hub answers true for a view mode nobody owns, and the toggle's write finds no one to store
// it.
TEST_F(FirstPersonCameraTest, TheViewToggleNeedsSomeoneToOwnTheViewMode) {
  auto* camera = MakePlayer();
  EXPECT_TRUE(hub_->FirstPersonView->Get());  // unanswered: first person
  camera->OnMessage_ToggleView();
  EXPECT_TRUE(hub_->FirstPersonView->Get());
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Tried with no parent and with a parent that carries no components. The frames log errors and go
// on; the handlers called directly afterwards look for the player first, and CanStart_Run agrees
// when it finds none.
TEST_F(FirstPersonCameraTest, ACameraWithoutItsPlayerWritesErrorLinesAndCarriesOn) {
  for (bool withParent : {false, true}) {
    SCOPED_TRACE(withParent);
    auto* eye = GameObject::Create("lone eye");
    if (withParent) eye->transform()->SetParent(GameObject::Create("bare root")->transform(), false);
    eye->AddComponent<engine::Camera>();
    auto* camera = eye->AddComponent<FirstPersonCamera>();
    const int before = log.ErrorCount();
    Application::StepFrames(3);
    EXPECT_GT(log.ErrorCount(), before);
    // These test for what they need first.
    camera->OnMessage_FallImpact(1);
    camera->OnStart_Zoom();
    EXPECT_TRUE(camera->CanStart_Run());
    // The root is the eye itself or its bare parent, so this removes everything the case made.
    GameObject::DestroyImmediate(eye->transform()->root()->gameObject());
  }
}

}  // namespace first_person_camera_test
