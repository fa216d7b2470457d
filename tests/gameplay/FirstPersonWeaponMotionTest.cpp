/*
 * Drives a first-person weapon through the engine's step loop and checks how motion, view, walls
 * and impacts move its pivot and springs. MakeWeapon builds a fresh rig, applies the test's
 * settings, activates the player and steps until the player stands, so a test starts from a
 * settled weapon. Input then enters through the driver's velocity and press, the rig's probe and
 * the event hub, and is read back from the weapon after a step. Expected values are often
 * recomputed from the current time or from spring states, so they must be read before the next
 * step. Tests that look at raw pushes call Calm first, because leftover spring motion would be
 * added to them.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "framework/LayerUtility.h"
#include "framework/SmoothNoise.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>
#include <vector>

namespace first_person_weapon_motion_test {

using engine::Application;
using engine::GameObject;
using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using framework::TransformSpring;
using gameplay::FirstPersonWeapon;
using weapon_test_rig::BodyDriver;
using weapon_test_rig::ExpectNear;
using weapon_test_rig::WeaponRig;

// One physics step a frame; the player stands on a floor, on the player's own layer, moved by a
// driver at an exact velocity; the weapon "Rifle" under the camera has no idle shake unless a test
// gives it one.
class FirstPersonWeaponMotionTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    weapon_test_rig::Floor(400);
  }

  // The settings are applied while the player is still inactive, so the weapon already has them
  // when it starts. rig_ is filled before configure runs, which lets a callback reach rig_.probe
  // or rig_.player. The ten steps at the end bring the player to rest on the floor. A second call
  // replaces rig_, driver_ and weapon_, so a velocity given to the old driver must be set again.
  FirstPersonWeapon* MakeWeapon(const std::function<void(FirstPersonWeapon*)>& configure = {}) {
    rig_ = WeaponRig::Begin();
    rig_.player->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    driver_ = rig_.player->AddComponent<BodyDriver>();
    weapon_ = rig_.AddWeapon<FirstPersonWeapon>("Rifle", rig_.camera);
    weapon_->IdleShakeRate = 0;
    if (configure) configure(weapon_);
    rig_.player->SetActive(true);
    Application::StepFrames(10);
    return weapon_;
  }

  // The springs at rest, nothing pending.
  void Calm() {
    weapon_->ClearSprings();
    // The qualified name picks the base class's version even if the derived one overrides it. Both
    // calls are needed: the pivot springs and the held weapon's secondary springs are cleared
    // separately.
    weapon_->gameplay::HeldWeapon::ClearSprings();
  }

  engine::Transform* Pivot() const { return weapon_->Pivot()->transform(); }

  WeaponRig rig_;
  BodyDriver* driver_ = nullptr;
  FirstPersonWeapon* weapon_ = nullptr;
};

TEST_F(FirstPersonWeaponMotionTest, StandingStillOnlyTheIdleShakeMovesTheWeapon) {
  MakeWeapon([](FirstPersonWeapon* w) {
    w->IdleShakeRate = 0.05f;
    // Footsteps are switched on with a very low threshold, so the zero step force below comes from
    // standing still and not from the default that disables them.
    w->FootstepMinSpeed = 0.01f;
  });
  ASSERT_TRUE(rig_.controller->isGrounded());
  Calm();
  TransformSpring* position = weapon_->PivotPositionSpring();
  TransformSpring* rotation = weapon_->PivotRotationSpring();
  for (int step = 0; step < 100; ++step) {
    Application::Step();
    EXPECT_EQ(weapon_->BobSpeed(), 0);
    EXPECT_EQ(weapon_->StepPositionForce(), Vector3::zero());
  }
  EXPECT_EQ(weapon_->BobValues(), engine::Vector4::zero());
  // The shake goes into the rotation alone: the position spring stays exactly at rest while the
  // rotation spring has left it.
  EXPECT_EQ(position->State, position->RestState);
  EXPECT_NE(rotation->State, rotation->RestState);
  // The noise depends on the current time, so it can be sampled again here with the same result,
  // as long as no further step runs first. The zero in the scale is why the shake has no y part.
  const Vector3 shake =
      Vector3::Scale(framework::SmoothNoise::CenteredVector3(0.05f), Vector3(0.25f, 0, 2));  // this step's
  EXPECT_EQ(weapon_->Shake(), shake);
  EXPECT_EQ(weapon_->Shake().y, 0);
}

TEST_F(FirstPersonWeaponMotionTest, TheBobGrowsWithTheSquaredSpeedUpToItsLimitAndDiesOutAfterwards) {
  MakeWeapon();
  struct Case {
    Vector3 velocity;
    float bobSpeed;
  };
  // The squares are 4, 1 and 400, the last cut to the limit of 100. The limited case must stay
  // last, because the decay below starts from 100.
  const Case cases[] = {{{2, 0, 0}, 4}, {{0, 0, 1}, 1}, {{0, 0, 20}, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bobSpeed);
    driver_->velocity = c.velocity;
    Application::StepFrames(3);
    EXPECT_FLOAT_EQ(weapon_->BobSpeed(), c.bobSpeed);
    // The bob speed is the amplitude of a cosine over time: at 4 the pitch swings by 4 * 0.35 *
    // 0.0001 = 0.00014, at the limit by 0.0035. Both lie far above the tolerance.
    const float pitch = std::cos(Time::time() * 0.9f * 10) * c.bobSpeed * 0.35f * -0.0001f;
    EXPECT_NEAR(weapon_->BobValues().x, pitch, 1e-7f);
  }
  // Without speed the bob loses 7 percent a step instead of stopping: 100, 93, then 86.49.
  driver_->velocity = Vector3::zero();
  Application::Step();
  EXPECT_FLOAT_EQ(weapon_->BobSpeed(), 100 * 0.93f);
  Application::Step();
  EXPECT_FLOAT_EQ(weapon_->BobSpeed(), 100 * 0.93f * 0.93f);

  driver_->velocity = {2, 0, 0};
  driver_->press = -20;  // off the ground: no bob at all
  Application::StepFrames(5);
  ASSERT_FALSE(rig_.controller->isGrounded());
  // Two decays above and five here would give about 60.2, and the bound is about 64.7. It is an
  // upper bound because the exact step in which the controller leaves the floor is not fixed.
  EXPECT_LT(weapon_->BobSpeed(), 100 * std::pow(0.93f, 6.0f));
}

TEST_F(FirstPersonWeaponMotionTest, FootstepsAreOffByDefaultAndOnceSetComeFirstOnTheFirstRiseOfThePitchBob) {
  MakeWeapon();
  driver_->velocity = {2, 0, 0};
  Application::StepFrames(120);
  EXPECT_EQ(weapon_->StepPositionForce(), Vector3::zero());

  // A new weapon is built because the threshold and skew have to be in place before it starts.
  MakeWeapon([](FirstPersonWeapon* w) {
    w->FootstepMinSpeed = 1;
    w->FootstepPositionSkew = 0.5f;
  });
  driver_->velocity = {2, 0, 0};
  std::vector<float> pitch;  // the bob's pitch value after each step
  int first = -1;
  for (int step = 0; step < 200 && first < 0; ++step) {
    Application::Step();
    pitch.push_back(weapon_->BobValues().x);
    if (weapon_->StepPositionForce() != Vector3::zero()) first = step;
  }
  // This catches a loop that ended without any step (first still -1) and keeps the index first - 2
  // below inside the vector.
  ASSERT_GE(first, 2);
  // The step reads the pitch of the two steps before it, and must be the first in which it rose.
  EXPECT_GT(pitch[first - 1], pitch[first - 2]);
  // No earlier step may have seen a rise, otherwise the footstep came late. Steps 0 and 1 have no
  // two earlier values to compare.
  for (int step = 2; step < first; ++step) EXPECT_LE(pitch[step - 1], pitch[step - 2]) << step;
  const Vector3 push = weapon_->StepPositionForce();
  const Vector3 base(0, -0.0012f, -0.0012f);
  // A skew of 0.5 weakens one foot and strengthens the other, so the push is 0.0006 or 0.0018 in
  // size on y and z. Which foot comes first is left open.
  EXPECT_TRUE(push == base * 0.5f || push == base * 1.5f);
}

TEST_F(FirstPersonWeaponMotionTest, AWallAheadPullsTheModelBackAndItSlidesForwardOnceTheWallIsGone) {
  GameObject* barrel = GameObject::CreateAsset("Barrel");
  // Its face at z = 0.6, just clear of the body; the weapon's test runs from z = -0.15.
  GameObject* wall = weapon_test_rig::Box("wall", {0, 1.5f, 0.65f}, {4, 2, 0.1f});
  MakeWeapon([&](FirstPersonWeapon* w) {
    w->ModelTemplate = barrel;
    w->WallRetractLength = 1;
  });
  engine::Transform* model = weapon_->ModelInstance->transform();
  EXPECT_NEAR(model->position().z, 0.6f - 0.99f, 1e-4f);
  EXPECT_EQ(model->localPosition().x, 0);
  EXPECT_EQ(model->localPosition().y, 0);

  wall->SetActive(false);
  float z = model->localPosition().z;
  for (int step = 0; step < 5; ++step) {
    Application::Step();
    // The easing starts again from the last position, so z must be updated in each round. With the
    // usual smoothstep, 3t² - 2t³, a weight of 0.25 closes 0.15625 of the remaining gap per step:
    // quick at first, then ever slower.
    EXPECT_FLOAT_EQ(model->localPosition().z, Mathf::SmoothStep(z, 0, 0.25f));
    z = model->localPosition().z;
  }
  Application::StepFrames(200);
  EXPECT_NEAR(model->localPosition().z, 0, 1e-4f);

  // This stands exactly where the wall did, with the wall still switched off, so the trigger flag
  // is what makes the difference.
  weapon_test_rig::Box("glass", {0, 1.5f, 0.65f}, {4, 2, 0.1f}, true);
  Application::StepFrames(5);
  EXPECT_NEAR(model->localPosition().z, 0, 1e-4f) << "a trigger does not push the weapon back";
}

TEST_F(FirstPersonWeaponMotionTest, LookingDownPosesThePivotAlongTheCurveAndLookingUpFadesThePose) {
  // Looking up at first: the pose and its rest trackers wait.
  MakeWeapon([&](FirstPersonWeapon* w) {
    w->LookDownEnabled = true;
    rig_.probe->rotation = {-10, 0};
  });
  Calm();
  engine::Transform* pivot = Pivot();
  TransformSpring* position = weapon_->PivotPositionSpring();
  rig_.probe->rotation = {90, 0};
  Application::Step();
  // At 0.02 s a frame the first step blends in 0.04 of the pose.
  const float blend = Mathf::Lerp(0, 1, Time::deltaTime() * 2);
  EXPECT_FLOAT_EQ(weapon_->LookDownBlend(), blend);
  // The rest tracker starts at zero and has moved 2 percent of the way to the spring's rest state.
  // While it lags, the pose carries the extra term (State - tracker) * blend; once it has caught
  // up that term vanishes, which is why the long run below ends on the plain offset.
  const Vector3 tracker = Vector3::Lerp(Vector3::zero(), position->RestState, Time::fixedDeltaTime());
  const Vector3 posed = Vector3::Lerp(position->State, weapon_->LookDownPositionOffset,
                                      weapon_->LookDownCurve.Evaluate(blend)) +
                        (position->State - tracker) * blend;
  ExpectNear(pivot->localPosition(), posed, 1e-6f);

  Application::StepFrames(600);
  ExpectNear(pivot->localPosition(), weapon_->LookDownPositionOffset, 1e-3f);
  EXPECT_LT(engine::Quaternion::Angle(pivot->localRotation(), engine::Quaternion::Euler(weapon_->LookDownRotationOffset)),
            0.05f);

  rig_.probe->rotation = {90, 30};  // the body faces 30 degrees to the left of the view
  Application::StepFrames(600);
  // The side blend is the angle over 90 degrees: 30 / 90, negative on this side. The smoothstep of
  // 1/3 is 7/27, so the pivot stands about 26 percent of the way towards the right-hand offset.
  EXPECT_NEAR(weapon_->SideBlend(), -1.0f / 3, 1e-3f);
  ExpectNear(pivot->localPosition(),
             Vector3::Lerp(weapon_->LookDownPositionOffset, weapon_->LookDownRightPositionOffset,
                           Mathf::SmoothStep(0, 1, 1.0f / 3)),
             2e-3f);

  rig_.probe->rotation = {-10, 30};
  const float down = weapon_->LookDownBlend();
  const float side = weapon_->SideBlend();
  Application::Step();
  EXPECT_FLOAT_EQ(weapon_->LookDownBlend(), down * 0.9f);
  EXPECT_FLOAT_EQ(weapon_->SideBlend(), side * 0.9f);
  Application::StepFrames(60);
  // Sixty-one fades by 0.9 would still leave about 0.0016 of the blend, so the exact zero shows
  // that a small remainder is cut off.
  EXPECT_EQ(weapon_->LookDownBlend(), 0);
  EXPECT_EQ(weapon_->SideBlend(), 0);
}

TEST_F(FirstPersonWeaponMotionTest, TheLookInputIsScaledPerFrameAndLimitedAndHoldsWhileThePlayerIsDead) {
  MakeWeapon();
  struct Case {
    Vector2 raw;
    Vector2 kept;
  };
  // Per frame of 0.02 s: divided by 1.2, then limited to 15.
  const Case cases[] = {{{3, 1.2f}, {2.5f, 1}}, {{100, -100}, {15, -15}}, {{0, 0}, {0, 0}}};
  for (const Case& c : cases) {
    rig_.probe->lookInput = c.raw;
    Application::Step();
    EXPECT_NEAR(weapon_->LookInput().x, c.kept.x, 1e-5f);
    EXPECT_NEAR(weapon_->LookInput().y, c.kept.y, 1e-5f);
  }
  // The last case left the input at zero, so a value worth holding is set up before the player
  // dies. If it were not held, the input of -6 and 6 would be read as -5 and 5.
  rig_.probe->lookInput = {3, 1.2f};
  Application::Step();
  rig_.hub->Dead->TryBegin();
  rig_.probe->lookInput = {-6, 6};
  Application::StepFrames(3);
  EXPECT_NEAR(weapon_->LookInput().x, 2.5f, 1e-5f);
  EXPECT_NEAR(weapon_->LookInput().y, 1, 1e-5f);
}

TEST_F(FirstPersonWeaponMotionTest, FallingTiltsTheWeaponLessOnTheGroundAndNeverRollsItTheOtherWay) {
  // A slope in place of the floor, and the player well above it.
  engine::Object::DestroyImmediate(GameObject::Find("floor"));
  GameObject* slope = weapon_test_rig::Box("slope", {0, -0.5f, 0}, {40, 1, 40});
  slope->transform()->SetEulerAngles({0, 0, 15});
  MakeWeapon([&](FirstPersonWeapon*) { rig_.player->transform()->SetPosition({0, 4, 0}); });
  struct Case {
    const char* name;
    Vector3 velocity;
    float press;
    int frames;
  };
  // The first two cases stay in the air. The last presses down at 5 for 1.2 s, up to 6 units,
  // which is enough to reach the slope from about 4 above it.
  const Case cases[] = {
      {"rising", {0, 4, 0}, 0, 3}, {"falling", {0, -5, 0}, 0, 3}, {"walking down the slope", {-2, 0, 0}, 5, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver_->velocity = c.velocity;
    driver_->press = c.press;
    Application::StepFrames(c.frames);
    const float vy = weapon_->Velocity().y;
    // Without real vertical speed the expected force would be close to zero and the comparison
    // would prove nothing.
    EXPECT_GT(std::fabs(vy), 0.1f);
    // At a vertical speed of -5 in the air this is (-0.025, 0.0125, 0.075). At +4 it is (0.02,
    // -0.01, -0.06), and the negative roll is cut to 0.
    Vector3 expected = Vector3(1, -0.5f, -3) * (vy * 0.005f);
    if (rig_.controller->isGrounded()) expected = expected * 0.5f;
    expected.z = std::max(expected.z, 0.0f);
    ExpectNear(weapon_->FallForce(), expected, 1e-7f);
    EXPECT_GE(weapon_->FallForce().z, 0);
  }
  // The last case must have landed, or the halving on the ground would go untested.
  EXPECT_TRUE(rig_.controller->isGrounded());
}

TEST_F(FirstPersonWeaponMotionTest, ImpactsAndQuakesPushThePivotSprings) {
  MakeWeapon([](FirstPersonWeapon* w) { w->FallImpactRotationFactor = 0.5f; });
  struct Case {
    const char* name;
    std::function<void()> send;
    Vector3 positionForce;
    Vector3 rotationForce;
  };
  const auto& hub = *rig_.hub;
  // No step runs between a message and its check, so the velocities are the raw pushes before any
  // damping. A fall of 2 gives -0.12 on y, and with the rotation factor of 0.5 a pitch of 1.
  const Case cases[] = {
      {"fall", [&] { hub.FallImpact->Send(2); }, {0, -0.12f, 0}, {1, 0, 0}},
      {"head", [&] { hub.HeadImpact->Send(0.5f); }, {0, 0, 0}, {0, 0, 10}},
      {"stomp", [&] { hub.GroundStomp->Send(2); }, {0, 0, 0}, {-0.5f, 0, 0}},
      {"bomb", [&] { hub.BombShake->Send(10); }, {0, 0, 0}, {-3, 1, 5}},
      {"quake",
       [&] {
         rig_.probe->quakeForce = {1, 2, 3};
         rig_.hub->Quake->TryBeginWithArgument(Vector3(1, 2, 3));
         // Called by hand because no frame runs here that could update the quake.
         weapon_->UpdateQuake();
       },
       {0, 0, -0.045f},
       {4, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calm();
    c.send();
    ExpectNear(weapon_->PivotPositionSpring()->Velocity, c.positionForce, 1e-6f);
    ExpectNear(weapon_->PivotRotationSpring()->Velocity, c.rotationForce, 1e-6f);
  }
}

TEST_F(FirstPersonWeaponMotionTest, NothingStepsWhileTimeStandsStill) {
  MakeWeapon([](FirstPersonWeapon* w) { w->IdleShakeRate = 0.05f; });
  rig_.probe->lookInput = {3, 3};
  // The push gives the springs something to do, so a step that slipped through would show. The
  // values are read after it, so that the push itself does not count as a change.
  weapon_->AddForce(Vector3(0, 0.1f, 0), Vector3(5, 0, 0));
  const Vector3 pivot = Pivot()->localPosition();
  const Vector3 state = weapon_->PivotRotationSpring()->State;
  const Vector2 look = weapon_->LookInput();
  Time::SetTimeScale(0);
  weapon_->Update();
  weapon_->FixedUpdate();
  EXPECT_EQ(Pivot()->localPosition(), pivot);
  EXPECT_EQ(weapon_->PivotRotationSpring()->State, state);
  EXPECT_EQ(weapon_->LookInput(), look);
}

TEST_F(FirstPersonWeaponMotionTest, TheWeaponAimsWithTheCameraUnlessAThirdPersonObjectStandsInForIt) {
  MakeWeapon();
  rig_.probe->aim = {0, 0.6f, 0.8f};
  EXPECT_EQ(weapon_->AimingDirection(), Vector3(0, 0.6f, 0.8f));
  // With no third-person object set, the weapon falls back on the camera's aim even outside first
  // person.
  rig_.probe->firstPerson = false;
  EXPECT_EQ(weapon_->AimingDirection(), Vector3(0, 0.6f, 0.8f)) << "no third-person object";
  GameObject* back = WeaponRig::Child("RifleOnBack", rig_.player);
  back->transform()->SetPosition({0, 1, 5});
  weapon_->ThirdPersonObject = back;
  rig_.probe->lookPoint = {0, 1, 2};
  EXPECT_EQ(weapon_->AimingDirection(), Vector3(0, 0, 1));
}

}  // namespace first_person_weapon_motion_test
