/*
 * Checks a weapon held under the player's camera together with the object that replaces it on the
 * body in the third-person view. Each test builds its player through MakeWeapon, then changes the
 * view, the current weapon or an activity through the hub and the probes, and reads the result
 * from transforms, renderers and springs. Hiding the body object is delayed and the springs move
 * once a physics step, so the tests count frames exactly.
 */
#include "gameplay/weapons/HeldWeapon.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextAsset.h"
#include "gameplay/WeaponRig.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace held_weapon_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using gameplay::HeldWeapon;
using weapon_test_rig::CurrentWeaponProbe;
using weapon_test_rig::WeaponRig;

// One physics step a frame; a player holding one weapon, "Rifle", which the probe names as the
// current one, with its third-person stand-in on the player's body.
class HeldWeaponTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With a frame as long as a physics step, frame counts turn directly into times: 5 frames of
    // 0.02 s are the 0.1 s of the delayed hide.
    Application::SetFrameDelta(Time::fixedDeltaTime());
  }

  // The configure function runs before the player is switched on, so what it sets or adds is there
  // when the weapon wakes. It may be left out; the check is needed because calling an empty
  // std::function throws.
  HeldWeapon* MakeWeapon(const std::function<void(HeldWeapon*)>& configure = {}) {
    rig_ = WeaponRig::Begin();
    current_ = rig_.player->AddComponent<CurrentWeaponProbe>();
    current_->name = "Rifle";
    weapon_ = rig_.AddWeapon<HeldWeapon>("Rifle", rig_.camera);
    body_ = WeaponRig::Child("RifleOnBack", rig_.player);
    weapon_->ThirdPersonObject = body_;
    if (configure) configure(weapon_);
    rig_.player->SetActive(true);
    Application::Step();
    return weapon_;
  }

  void Toggle() { rig_.hub->ToggleView->Send(); }
  // Both flags count, because hiding happens in two stages: the renderer first, the object later.
  bool BodyShown() const { return body_->activeSelf() && body_->GetComponent<engine::Renderer>()->enabled(); }

  WeaponRig rig_;
  CurrentWeaponProbe* current_ = nullptr;
  HeldWeapon* weapon_ = nullptr;
  GameObject* body_ = nullptr;
};

// Loose has no parent, which costs it one logged error and its active state. The count must still
// be 1 after the properly held weapon wakes, so that one logs nothing.
TEST_F(HeldWeaponTest, AWeaponAtTheTopOfTheSceneSwitchesItselfOffAndAHeldOneNeverCollides) {
  auto* loose = GameObject::Create("Loose");
  loose->AddComponent<HeldWeapon>();
  EXPECT_FALSE(loose->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("Loose (HeldWeapon)"));

  engine::BoxCollider* collider = nullptr;
  MakeWeapon([&](HeldWeapon* w) { collider = w->gameObject()->AddComponent<engine::BoxCollider>(); });
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(weapon_->gameObject()->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(HeldWeaponTest, TheViewToggleShrinksTheWeaponAndSwapsInTheThirdPersonObject) {
  MakeWeapon();
  Application::StepSeconds(0.2f);
  EXPECT_EQ(weapon_->transform()->localScale(), Vector3::one());
  EXPECT_FALSE(body_->activeSelf()) << "hidden in the first-person view from the start";

  Toggle();
  EXPECT_FALSE(rig_.probe->firstPerson);
  EXPECT_EQ(weapon_->transform()->localScale(), Vector3::zero());
  EXPECT_TRUE(BodyShown());

  Toggle();
  EXPECT_EQ(weapon_->transform()->localScale(), Vector3::one());
  EXPECT_FALSE(body_->GetComponent<engine::Renderer>()->enabled()) << "the renderer goes at once";
  Application::StepFrames(4);  // 0.08 s
  EXPECT_TRUE(body_->activeSelf());
  Application::StepFrames(1);
  EXPECT_FALSE(body_->activeSelf()) << "the object 0.1 s later";

  // Back to the third-person view before a pending hide has run: the object must stay.
  Toggle();
  Toggle();
  Toggle();
  // Well past the 0.1 s delay, so a hide left over from the middle toggle would have run by now.
  Application::StepSeconds(0.3f);
  EXPECT_TRUE(BodyShown());
}

// The view alone does not bring the body object out: the weapon's name must also match the current
// one. The first-person model shrinks all the same.
TEST_F(HeldWeaponTest, AWeaponThatIsNotTheCurrentOneKeepsItsThirdPersonObjectHidden) {
  MakeWeapon();
  current_->name = "Pistol";
  Toggle();
  EXPECT_EQ(weapon_->transform()->localScale(), Vector3::zero());
  EXPECT_FALSE(body_->GetComponent<engine::Renderer>()->enabled());
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(body_->activeSelf());
}

TEST_F(HeldWeaponTest, TheSpringsAddToAPoseOneUnitUpAndDoNotStepWhileTimeStandsStill) {
  MakeWeapon([](HeldWeapon* w) { w->SetRotationRestState({0, 0, 5}); });
  engine::Transform* own = weapon_->transform();
  EXPECT_EQ(weapon_->PositionSpring()->Stiffness, Vector3(0.95f, 0.95f, 0.95f));
  EXPECT_EQ(weapon_->PositionSpring()->Damping, Vector3(0.75f, 0.75f, 0.75f));
  EXPECT_EQ(weapon_->RotationSpring()->RestState, Vector3(0, 0, 5));
  // Time for the springs to settle; the position then rests at the base pose (0, 1, 0) and the
  // turn at the 5 set before waking.
  Application::StepFrames(40);
  EXPECT_EQ(own->localPosition(), Vector3(0, 1, 0));
  EXPECT_NEAR(own->eulerAngles().z, 5, 1e-3f);

  weapon_->AddForce(0, 0.5f, 0, 0, 0, 0);
  const Vector3 state = weapon_->PositionSpring()->State;
  Time::SetTimeScale(0);
  // A position the springs would not produce, so a physics step that wrote the pose despite the
  // stopped time would be noticed.
  own->SetLocalPosition({3, 3, 3});
  weapon_->FixedUpdate();
  EXPECT_EQ(own->localPosition(), Vector3(3, 3, 3));
  EXPECT_EQ(weapon_->PositionSpring()->State, state);

  Time::SetTimeScale(1);
  Application::Step();
  // One step with time running adds the push to the base height of 1 and overwrites the 3 left in
  // x.
  EXPECT_GT(own->localPosition().y, 1.1f);
  EXPECT_EQ(own->localPosition().x, 0);
}

TEST_F(HeldWeaponTest, EveryStateChangeRefreshesTheSpringsAndWieldingRecombinesTheStates) {
  MakeWeapon([](HeldWeapon* w) {
    w->States.Add(framework::ComponentState(
        "HeldWeapon", "Heavy",
        new engine::TextAsset("ComponentType HeldWeapon\nMoveSpringStiffness 0.2\nTurnSpringDamping 0.5\n", "Heavy")));
  });
  // The state's text names only two settings, and each reaches its spring at once, spread over all
  // three axes.
  weapon_->SetNamedState("Heavy", true);
  EXPECT_EQ(weapon_->PositionSpring()->Stiffness, Vector3(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(weapon_->RotationSpring()->Damping, Vector3(0.5f, 0.5f, 0.5f));

  // A value written directly on the component belongs to no state, so recombining discards it; the
  // stiffness stays 0.2 because Heavy is still on.
  weapon_->WeaponGrip = 7;
  weapon_->Wield(false);
  EXPECT_FALSE(weapon_->Wielded());
  EXPECT_FALSE(weapon_->WieldedAndVisible());
  EXPECT_EQ(weapon_->WeaponGrip, 1) << "the settings are recombined from the states";
  EXPECT_FLOAT_EQ(weapon_->MoveSpringStiffness, 0.2f);
  weapon_->Activate();
  EXPECT_TRUE(weapon_->WieldedAndVisible());
}

TEST_F(HeldWeaponTest, ClimbingHidesTheWeaponInTheThirdPersonViewOnlyAndType2MayNotReload) {
  MakeWeapon();
  rig_.hub->Climb->TryBegin();
  EXPECT_TRUE(weapon_->Rendering());
  rig_.hub->Climb->TryEnd();

  // Set on the probe without sending a view toggle, so the climb itself must take the view into
  // account.
  rig_.probe->firstPerson = false;
  rig_.hub->Climb->TryBegin();
  EXPECT_FALSE(weapon_->Rendering());
  rig_.hub->Climb->TryEnd();
  EXPECT_TRUE(weapon_->Rendering());

  current_->type = 2;
  EXPECT_FALSE(rig_.hub->Reload->TryBegin());
  current_->type = 1;
  EXPECT_TRUE(rig_.hub->Reload->TryBegin());
}

TEST_F(HeldWeaponTest, TheAimRunsFromTheGazePointToTheThirdPersonObject) {
  MakeWeapon();
  body_->transform()->SetPosition({3, 1, 4});
  rig_.probe->lookPoint = {3, 1, 0};
  // From (3, 1, 0) to (3, 1, 4) is (0, 0, 4), which has length 4 and normalizes to (0, 0, 1).
  // Without a body object there is no end point, and the result is zero.
  EXPECT_EQ(weapon_->AimingDirection(), Vector3(0, 0, 1));
  EXPECT_EQ(weapon_->OnGet_AimingDirection(), Vector3(0, 0, 1));
  weapon_->ThirdPersonObject = nullptr;
  EXPECT_EQ(weapon_->AimingDirection(), Vector3::zero());
}

}  // namespace held_weapon_test
