/*
 * Checks how a first-person weapon sets itself up under the player's camera and how wielding,
 * states, sounds, idle animations and forces act on it. MakeWeapon builds the rig, applies a
 * test's settings before activation and runs one step, after which the pivot, springs and model
 * exist. Tests then call the weapon directly and either look at once, to see what a call changes
 * by itself, or step on to see where springs, zoom and timers end up. The fixture's log counts
 * errors over a whole test, so expected counts add up. Several tests also hold the weapon camera's
 * planes and field of view against the values the weapon sets.
 */
#include "gameplay/weapons/FirstPersonWeapon.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/TextAsset.h"
#include "framework/LayerUtility.h"
#include "gameplay/WeaponRig.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace first_person_weapon_test {

using engine::Application;
using engine::GameObject;
using engine::Mathf;
using engine::Time;
using engine::Vector3;
using framework::TransformSpring;
using framework::TransformSpringKind;
using gameplay::FirstPersonWeapon;
using weapon_test_rig::ExpectNear;
using weapon_test_rig::WeaponRig;

constexpr int kWeaponLayer = framework::LayerUtility::kOverlayCameraLayer;

// One physics step a frame; a player standing still in the air (nothing moves its controller, so
// no motion force pushes the weapon), the weapon "Rifle" under its camera beside the weapon camera,
// without the idle shake.
class FirstPersonWeaponTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
  }

  // The callback may add components, states or a model template: the player is inactive until it
  // returns, so the weapon finds them when it starts. One step is enough here, since no floor has
  // to be reached.
  FirstPersonWeapon* MakeWeapon(const std::function<void(FirstPersonWeapon*)>& configure = {}) {
    rig_ = WeaponRig::Begin();
    weapon_ = rig_.AddWeapon<FirstPersonWeapon>("Rifle", rig_.camera);
    weapon_->IdleShakeRate = 0;
    if (configure) configure(weapon_);
    rig_.player->SetActive(true);
    Application::Step();
    return weapon_;
  }

  // Builds a state from text: a header line naming the component type, then the settings, where
  // each caller's line ends with its own newline. The name serves both the state and the text
  // asset.
  static framework::ComponentState State(const std::string& name, const std::string& lines) {
    return framework::ComponentState("FirstPersonWeapon", name,
                                     new engine::TextAsset("ComponentType FirstPersonWeapon\n" + lines, name));
  }

  engine::Transform* Pivot() const { return weapon_->Pivot()->transform(); }
  engine::Camera* WeaponCamera() const { return rig_.weaponCamera->GetComponent<engine::Camera>(); }

  WeaponRig rig_;
  FirstPersonWeapon* weapon_ = nullptr;
};

TEST_F(FirstPersonWeaponTest, StartWrapsTheWeaponInAPivotWithSixSpringsAndAHiddenMarker) {
  GameObject* barrel = GameObject::CreateAsset("Barrel");
  // The child is there to show that the weapon layer reaches the model's children and not just its
  // root.
  WeaponRig::Child("Sight", barrel);
  MakeWeapon([&](FirstPersonWeapon* w) {
    w->ModelTemplate = barrel;
    w->ModelZScale = 1.5f;
    w->HomePosition = {0.2f, -0.3f, 0.4f};
    w->HomeRotation = {0, 10, 0};
  });
  engine::Transform* pivot = Pivot();
  EXPECT_EQ(weapon_->Pivot()->name(), "Rifle Pivot");
  EXPECT_EQ(pivot->parent(), rig_.camera->transform());
  // With no force on it, the pivot stands exactly at the home pose after the first step, so the
  // equality needs no tolerance.
  EXPECT_EQ(pivot->localPosition(), Vector3(0.2f, -0.3f, 0.4f));
  EXPECT_NEAR(pivot->localEulerAngles().y, 10, 1e-4f);
  EXPECT_EQ(weapon_->transform()->parent(), pivot);
  EXPECT_EQ(weapon_->WeaponCamera.get(), rig_.weaponCamera);
  EXPECT_FLOAT_EQ(WeaponCamera()->nearClipPlane(), 0.01f);
  EXPECT_FLOAT_EQ(WeaponCamera()->farClipPlane(), 10);

  GameObject* model = weapon_->ModelInstance.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->parent(), weapon_->transform());
  EXPECT_EQ(model->transform()->localScale(), Vector3(1, 1, 1.5f));
  // Model and child are made on another layer by default, so finding them here on the weapon layer
  // means the start moved them along with the weapon.
  for (GameObject* g : {weapon_->Pivot(), weapon_->gameObject(), model, model->transform()->GetChild(0)->gameObject()})
    EXPECT_EQ(g->layer(), kWeaponLayer) << g->name();

  GameObject* marker = weapon_->PivotMarker();
  EXPECT_EQ(marker->name(), "Pivot Marker");
  EXPECT_EQ(marker->transform()->parent(), pivot);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(marker->layer(), kWeaponLayer);
  EXPECT_EQ(marker->transform()->localScale(), Vector3(0.1f, 0.1f, 0.1f));
  // The marker is for looking at alone: its collider is off, so showing it puts nothing solid in
  // front of the player.
  EXPECT_FALSE(marker->GetComponent<engine::Collider>()->enabled());
  weapon_->ShowPivot(true);
  EXPECT_TRUE(marker->activeSelf());

  // One row per spring: the transform it drives, how it applies its state, and the speed below
  // which it counts as still.
  struct Row {
    const char* name;
    TransformSpring* spring;
    engine::Transform* target;
    TransformSpringKind kind;
    float minVelocity;
  };
  const Row rows[] = {
      {"pivot position", weapon_->PivotPositionSpring(), pivot, TransformSpringKind::Position, 1e-7f},
      {"model position", weapon_->ModelPositionSpring(), weapon_->transform(), TransformSpringKind::Position, 1e-7f},
      {"secondary position", weapon_->SecondaryPositionSpring(), weapon_->transform(),
       TransformSpringKind::PositionAdditiveLocal, 1e-5f},
      {"pivot rotation", weapon_->PivotRotationSpring(), pivot, TransformSpringKind::Rotation, 1e-7f},
      {"model rotation", weapon_->ModelRotationSpring(), weapon_->transform(), TransformSpringKind::Rotation, 1e-7f},
      {"secondary rotation", weapon_->SecondaryRotationSpring(), pivot, TransformSpringKind::RotationAdditiveLocal,
       1e-5f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.spring, nullptr);
    EXPECT_EQ(row.spring->Transform(), row.target);
    EXPECT_EQ(row.spring->Kind, row.kind);
    EXPECT_FLOAT_EQ(row.spring->MinVelocity, row.minVelocity);
    // The minimum velocity doubles as the mark of a secondary spring: 1e-5 goes with a stiffness
    // of 0.95, 1e-7 with 0.01. A row with a changed minimum would therefore also expect another
    // stiffness.
    EXPECT_EQ(row.spring->Stiffness.x, row.minVelocity == 1e-5f ? 0.95f : 0.01f);
    EXPECT_EQ(row.spring->Damping.x, 0.75f);
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(FirstPersonWeaponTest, AnInactiveWeaponCameraLeavesTheWeaponOnItsLayer) {
  GameObject* barrel = GameObject::CreateAsset("Barrel");
  MakeWeapon([&](FirstPersonWeapon* w) {
    w->ModelTemplate = barrel;
    // Layer 5 differs from both the default and the weapon layer, so any reassignment would show.
    w->gameObject()->SetLayer(5);
    rig_.weaponCamera->SetActive(false);
  });
  EXPECT_EQ(weapon_->gameObject()->layer(), 5);
  EXPECT_EQ(weapon_->ModelInstance->layer(), 0);
  EXPECT_EQ(weapon_->Pivot()->layer(), kWeaponLayer) << "the pivot always takes the weapon layer";
  EXPECT_FLOAT_EQ(WeaponCamera()->farClipPlane(), 1000) << "nor are its planes touched";
}

TEST_F(FirstPersonWeaponTest, AWeaponWithoutParentOrWithoutAControllerOnTheRootIsSwitchedOffWithOneError) {
  // The object is active from the start, so the weapon wakes inside AddComponent and the missing
  // parent is reported with no step in between.
  auto* loose = GameObject::Create("Loose");
  loose->AddComponent<FirstPersonWeapon>();
  EXPECT_FALSE(loose->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 1);

  rig_ = WeaponRig::Begin();
  // The controller must go before the player is activated, so that the weapon starts without one.
  engine::Object::DestroyImmediate(rig_.controller);
  weapon_ = rig_.AddWeapon<FirstPersonWeapon>("Rifle", rig_.camera);
  rig_.player->SetActive(true);
  Application::Step();
  EXPECT_FALSE(weapon_->gameObject()->activeSelf());
  // The count includes the error from the loose weapon above: one from each of the two.
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(log.Contains("Rifle (FirstPersonWeapon)"));
  // The weapon gave up before it built a pivot, so none is left behind under the camera.
  EXPECT_EQ(weapon_->Pivot(), nullptr);
}

TEST_F(FirstPersonWeaponTest, WieldingRisesFromThePutAwayPoseAndPuttingAwayGoesBack) {
  MakeWeapon([](FirstPersonWeapon* w) {
    w->HomePosition = {0.2f, -0.3f, 0.4f};
    w->HomeRotation = {0, 10, 0};
  });
  engine::Transform* pivot = Pivot();
  // Putting away changes the springs' target, not the pose. The pivot still stands at home right
  // after the call and reaches (0, -1, 0), pitched by 40 degrees, over the following steps.
  weapon_->Wield(false);
  EXPECT_FALSE(weapon_->Wielded());
  ExpectNear(pivot->localPosition(), {0.2f, -0.3f, 0.4f}, 1e-6f);  // the springs carry it away
  Application::StepFrames(600);
  ExpectNear(pivot->localPosition(), {0, -1, 0}, 1e-3f);
  ExpectNear(pivot->localEulerAngles(), {40, 0, 0}, 1e-2f);

  weapon_->Wield(true);
  EXPECT_TRUE(weapon_->Wielded());
  // Putting the weapon away must not overwrite the home pose, or the weapon would come back to the
  // lowered one.
  EXPECT_EQ(weapon_->HomePosition, Vector3(0.2f, -0.3f, 0.4f)) << "the default state's pose, not the awake's";
  ExpectNear(pivot->localPosition(), {0, -1, 0}, 1e-6f);
  float lastHeight = pivot->localPosition().y;
  // The height must grow in each of the twenty steps, from -1 towards -0.3: the weapon neither
  // jumps up nor dips on the way.
  for (int step = 0; step < 20; ++step) {
    Application::Step();
    EXPECT_GT(pivot->localPosition().y, lastHeight);
    lastHeight = pivot->localPosition().y;
  }
  Application::StepFrames(600);
  ExpectNear(pivot->localPosition(), {0.2f, -0.3f, 0.4f}, 1e-3f);
  ExpectNear(pivot->localEulerAngles(), {0, 10, 0}, 1e-2f);
}

TEST_F(FirstPersonWeaponTest, AStateWithAnotherFieldOfViewEasesTheWeaponCameraAndActivationSetsItAtOnce) {
  MakeWeapon([&](FirstPersonWeapon* w) { w->States.Add(State("Aim", "ZoomFieldOfView 20\n")); });
  // A second is twice the zoom time of 0.5 s, so any zoom begun at the start has ended and 35 is
  // the resting value.
  Application::StepSeconds(1);
  EXPECT_FLOAT_EQ(WeaponCamera()->fieldOfView(), 35);

  weapon_->SetNamedState("Aim", true);
  const float end = weapon_->ZoomEndTime();
  EXPECT_FLOAT_EQ(end, Time::time() + 0.5f);
  float expected = 35;
  for (int step = 0; step < 30; ++step) {
    Application::Step();
    // Each step eases from the value the last one reached, not from 35, so the loop has to carry
    // expected along. The weight grows with time: 0.04 after the first step, 0.48 after the
    // twelfth. Beyond the end time the value is left as it is, which the last of the thirty steps
    // check, since the zoom takes about 25.
    if (Time::time() <= end) expected = Mathf::SmoothStep(expected, 20, 1 - (end - Time::time()) / 0.5f);
    EXPECT_FLOAT_EQ(WeaponCamera()->fieldOfView(), expected) << "step " << step;
    if (step == 11) {
      EXPECT_GT(expected, 20.5f);  // half way in time, still on its way
    }
  }
  EXPECT_NEAR(WeaponCamera()->fieldOfView(), 20, 0.01f);

  weapon_->SetNamedState("Aim", false);
  // One step back towards 35 leaves the camera between the two values. The jump checked next is
  // therefore the work of Activate and not of a finished zoom.
  Application::Step();
  EXPECT_GT(WeaponCamera()->fieldOfView(), 20);
  EXPECT_LT(WeaponCamera()->fieldOfView(), 35);
  weapon_->Activate();
  EXPECT_FLOAT_EQ(WeaponCamera()->fieldOfView(), 35);
  EXPECT_FALSE(weapon_->PivotMarker()->activeSelf());
}

TEST_F(FirstPersonWeaponTest, WieldingPlaysItsSoundAtTheTimeScaleAndCrossFadesItsAnimation) {
  auto* draw = engine::AnimationClip::Create("draw", 0.5f);
  auto* holster = engine::AnimationClip::Create("holster", 0.5f);
  auto* up = engine::AudioClip::Create("up", 4410, 1, 44100);
  auto* down = engine::AudioClip::Create("down", 4410, 1, 44100);
  engine::AudioSource* audio = nullptr;
  engine::Animation* animation = nullptr;
  MakeWeapon([&](FirstPersonWeapon* w) {
    // The audio source and the animation are added before the weapon starts, so that it can find
    // them on its own object.
    audio = w->gameObject()->AddComponent<engine::AudioSource>();
    animation = w->gameObject()->AddComponent<engine::Animation>();
    animation->AddClip(draw, "draw");
    animation->AddClip(holster, "holster");
    w->WieldSound = up;
    w->UnwieldSound = down;
    w->WieldAnimation = draw;
    w->UnwieldAnimation = holster;
  });
  Time::SetTimeScale(0.5f);
  weapon_->Wield(false);
  EXPECT_TRUE(animation->IsPlaying("holster"));
  // Both wields happen without a step between them, so the history holds exactly two sounds, in
  // the order of the calls: down, then up.
  weapon_->Wield(true);
  EXPECT_FLOAT_EQ(audio->pitch(), 0.5f);
  ASSERT_EQ(audio->oneShotHistory().size(), 2u);
  EXPECT_EQ(audio->oneShotHistory()[0].get(), down);
  EXPECT_EQ(audio->oneShotHistory()[1].get(), up);
  Application::StepSeconds(0.5f);
  EXPECT_TRUE(animation->IsPlaying("draw"));
  EXPECT_FALSE(weapon_->IdleTimer().Active()) << "no idle animations, none scheduled";
}

TEST_F(FirstPersonWeaponTest, IdleAnimationsPlayAtRandomIntervals) {
  // The seed makes the run repeatable; the checks accept any delay within the interval.
  engine::Random::InitState(7);
  auto* idle = engine::AnimationClip::Create("inspect", 0.2f);
  engine::Animation* animation = nullptr;
  MakeWeapon([&](FirstPersonWeapon* w) {
    animation = w->gameObject()->AddComponent<engine::Animation>();
    animation->AddClip(idle, "inspect");
    w->IdleAnimations = {idle};
    w->IdleAnimationInterval = {0.3f, 0.4f};
  });
  weapon_->Wield(true);
  ASSERT_TRUE(weapon_->IdleTimer().Active());
  const float delay = weapon_->IdleTimer().Delay();
  EXPECT_GE(delay, 0.3f);
  EXPECT_LE(delay, 0.4f);
  // The delay is read from the timer because it is random. The extra 0.05 s carries the test past
  // it yet stays well inside the 0.2 s clip, so the animation is still playing, and short of the
  // next delay of at least 0.3 s.
  Application::StepSeconds(delay + 0.05f);
  EXPECT_TRUE(animation->IsPlaying("inspect"));
  EXPECT_TRUE(weapon_->IdleTimer().Active()) << "the next one is on its way";
}

TEST_F(FirstPersonWeaponTest, EachForceGoesToItsSprings) {
  MakeWeapon();
  using Push = std::function<void()>;
  struct Row {
    const char* name;
    Push push;
    // Which of the pivot position, pivot rotation, secondary position, secondary rotation move.
    bool moves[4];
  };
  const Vector3 f(0.01f, 0.02f, 0.03f);
  // The weapon's own AddForce reaches the pivot springs, while the base class's version, called by
  // its qualified name, reaches the secondary ones. The spread forces must show at once too, as no
  // step runs between push and check.
  const Row rows[] = {
      {"position", [&] { weapon_->AddForce(f); }, {true, false, false, false}},
      {"three floats", [&] { weapon_->AddForce(0.01f, 0.02f, 0.03f); }, {true, false, false, false}},
      {"position and rotation", [&] { weapon_->AddForce(f, f); }, {true, true, false, false}},
      {"six floats", [&] { weapon_->AddForce(0, 0.1f, 0, 1, 0, 0); }, {true, true, false, false}},
      {"held weapon's own", [&] { weapon_->gameplay::HeldWeapon::AddForce(f, f); }, {false, false, true, true}},
      {"spread", [&] { weapon_->AddSpreadForce(f, 4); }, {true, false, false, false}},
      {"spread, floats", [&] { weapon_->AddSpreadForce(4, 0.01f, 0, 0); }, {true, false, false, false}},
      {"spread pair", [&] { weapon_->AddSpreadForce(f, f, 4); }, {true, true, false, false}},
      {"spread pair, floats", [&] { weapon_->AddSpreadForce(4, 0, 0, 0.1f, 1, 0, 0); }, {true, true, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both sets are cleared before a push, otherwise the velocities of the row before would still
    // be there and count as moved.
    weapon_->ClearSprings();
    weapon_->gameplay::HeldWeapon::ClearSprings();
    row.push();
    TransformSpring* springs[4] = {weapon_->PivotPositionSpring(), weapon_->PivotRotationSpring(),
                                   weapon_->SecondaryPositionSpring(), weapon_->SecondaryRotationSpring()};
    // The comparison works both ways: a spring that should move must have a velocity, and one that
    // should not must have exactly none.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(springs[i]->Velocity != Vector3::zero(), row.moves[i]) << i;
  }

  weapon_->AddForce(f, f);
  weapon_->gameplay::HeldWeapon::AddForce(f, f);
  // Both sets were pushed just before, so the halt has something to stop in the pivot springs and
  // something to spare in the secondary ones.
  weapon_->HaltSprings();
  EXPECT_EQ(weapon_->PivotPositionSpring()->Velocity, Vector3::zero());
  EXPECT_EQ(weapon_->PivotRotationSpring()->Velocity, Vector3::zero());
  EXPECT_NE(weapon_->SecondaryPositionSpring()->Velocity, Vector3::zero()) << "the melee's springs swing on";

  TransformSpring* position = weapon_->PivotPositionSpring();
  TransformSpring* rotation = weapon_->PivotRotationSpring();
  const Vector3 positionOff = position->State - position->RestState;
  const Vector3 rotationOff = rotation->State - rotation->RestState;
  // The first two arguments are the shares of the way back to rest: 0.5 halves the position
  // offset, 1 removes the rotation offset. The offsets have to be taken before this call.
  weapon_->MoveSpringsTowardRest(0.5f, 1, 0.2f, 0);
  ExpectNear(position->State - position->RestState, positionOff * 0.5f, 1e-7f);
  ExpectNear(rotation->State - rotation->RestState, Vector3::zero(), 1e-7f);
  // If the rotation had been at rest already, the check above would pass without any movement.
  ASSERT_NE(rotationOff, Vector3::zero());
  // A force added right after the move leaves no velocity, because the fade-in has just started
  // and its share is still zero.
  position->AddForce(f);
  EXPECT_EQ(position->Velocity, Vector3::zero()) << "its forces ramp in again from nothing";
}

TEST_F(FirstPersonWeaponTest, DeactivatingHidesThePivotAndKeepsTheWeaponsOwnObject) {
  MakeWeapon();
  weapon_->Deactivate();
  EXPECT_FALSE(weapon_->Wielded());
  EXPECT_FALSE(weapon_->Pivot()->activeSelf());
  EXPECT_TRUE(weapon_->gameObject()->activeSelf());
  // The weapon hangs below the pivot, so hiding the pivot makes it inactive although its own flag
  // stays on.
  EXPECT_FALSE(weapon_->isActiveAndEnabled());
  // The marker is switched on first, so that finding it off at the end shows Activate hiding it.
  weapon_->ShowPivot(true);
  weapon_->Activate();
  EXPECT_TRUE(weapon_->Pivot()->activeSelf());
  EXPECT_TRUE(weapon_->Wielded());
  EXPECT_TRUE(weapon_->WieldedAndVisible());
  EXPECT_FALSE(weapon_->PivotMarker()->activeSelf());
}

}  // namespace first_person_weapon_test
