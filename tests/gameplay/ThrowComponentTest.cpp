/*
 * A player with a thrown grenade and a pistol is built from parts and driven through its event
 * hub, while the clock is stepped to just before and just after each expected moment. An attack
 * releases a projectile after 0.4 s and ends at 0.9 s, where a spare grenade is loaded or, with
 * none left, a timed switch to another weapon is set going. MakePlayer must come before the calls
 * that give, wield or attack, and changes to item kinds or to the projectile template must come
 * before it.
 */
#include "gameplay/weapons/ThrowComponent.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextAsset.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/ItemKinds.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/damage/DamageReceiver.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/items/PlayerItemInventory.h"
#include "gameplay/weapons/FirstPersonWeapon.h"
#include "gameplay/weapons/FirstPersonWeaponEmitter.h"
#include "gameplay/weapons/TimedRigidbodyProjectile.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "gameplay/world/AreaBlast.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace throw_component_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Value;
using gameplay::FirstPersonThrowComponent;
using gameplay::FirstPersonWeapon;
using gameplay::ThrowComponent;
using gameplay::UnitDefinition;
using gameplay::UnitHolderDefinition;
using weapon_test_rig::WeaponRig;

// The view the player is in, who controls the player, and the refused weapon switches.
class ThrowerProbe : public engine::Behaviour {
  LANTERN_OBJECT(ThrowerProbe, engine::Behaviour)
  bool firstPerson = true;
  int refusedSwitches = 0;
  // The hub is looked up on the same object, so the probe belongs on the player. Once attached,
  // its methods answer or count the hub's events by name.
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  bool OnGet_FirstPersonView() { return firstPerson; }
  bool OnGet_BodyYawTracking() { return true; }
  void OnFailStart_SetWeapon() { ++refusedSwitches; }
};
LANTERN_REGISTER(ThrowerProbe) {
  LANTERN_CALLABLE(OnGet_FirstPersonView);
  LANTERN_CALLABLE(OnGet_BodyYawTracking);
  LANTERN_CALLABLE(OnFailStart_SetWeapon);
}

// The weapon test player with a selector and an item inventory, holding two first-person weapons
// under the camera: 1 Grenade (thrown, released 0.4 s into its throw, with a third-person hand
// under the body) and 2 Pistol. Nothing is wielded when an item arrives: the tests wield.
class ThrowComponentTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Frames of 0.01 s are fine enough for checks 0.02 s on either side of an expected moment.
    Application::SetFrameDelta(0.01f);
    // The kinds and the template are made before the player, so a test can still change them
    // before calling MakePlayer.
    grenadeUnit_ = item_test_kinds::Unit("Grenade");
    grenadeKind_ = item_test_kinds::Holder("GrenadeInHand", grenadeUnit_, 1);
    pistolKind_ = item_test_kinds::Holder("Pistol", item_test_kinds::Unit("Bullet"), 8);
    projectile_ = GameObject::CreateAsset("Thrown");
  }

  // The state's text names the component type and sets no field, so enabling it changes nothing on
  // the weapon but can still be asked for.
  static framework::ComponentState State(const char* name) {
    return framework::ComponentState("FirstPersonWeapon", name,
                                     new engine::TextAsset("ComponentType FirstPersonWeapon\n", name));
  }

  // The identity ties the weapon to the item kind that unlocks it. Weapons are numbered in the
  // order they are added, so the grenade must come before the pistol.
  FirstPersonWeapon* AddWeapon(const std::string& name, gameplay::ItemDefinition* kind) {
    auto* weapon = rig_.AddWeapon<FirstPersonWeapon>(name, rig_.camera);
    weapon->IdleShakeRate = 0;
    weapon->gameObject()->AddComponent<gameplay::ItemIdentity>()->Definition = kind;
    return weapon;
  }

  void MakePlayer(const std::function<void()>& configure = {}) {
    rig_ = WeaponRig::Begin();
    rig_.probe->SetEnabled(false);  // it would answer the shots itself
    probe_ = rig_.player->AddComponent<ThrowerProbe>();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(rig_.player->transform(), false);
    hand_ = WeaponRig::Child("GrenadeInHand", body);
    // The hand stands away from the camera, so a throw that leaves from it is told apart from one
    // that leaves from the view.
    hand_->transform()->SetLocalPosition({0.3f, 1.2f, 0.2f});

    grenade_ = AddWeapon("Grenade", grenadeKind_);
    grenade_->WeaponType = ThrowComponent::kThrownWeaponType;
    grenade_->ThirdPersonObject = hand_;
    grenade_->LookDownEnabled = true;
    grenade_->States = {State(FirstPersonThrowComponent::kThrowRecoverState)};
    animation_ = grenade_->gameObject()->AddComponent<engine::Animation>();
    animation_->SetPlayAutomatically(false);
    engine::AnimationClip* idle = engine::AnimationClip::Create("Idle", 1);
    engine::AnimationClip* throwing = engine::AnimationClip::Create("Throw", 0.8f);
    animation_->AddClip(idle, "Idle");
    animation_->AddClip(throwing, "Throw");
    animation_->SetClip(idle);
    emitter_ = grenade_->gameObject()->AddComponent<gameplay::FirstPersonWeaponEmitter>();
    emitter_->ProjectileTemplate = projectile_;
    emitter_->FiringRate = 1;
    // The release falls halfway through the 0.8 s throw clip, so the clip is still under way when
    // the projectile leaves.
    emitter_->ProjectileLaunchDelay = 0.4f;
    emitter_->FireAnimation = throwing;
    thrower_ = grenade_->gameObject()->AddComponent<FirstPersonThrowComponent>();
    AddWeapon("Pistol", pistolKind_);

    selector_ = rig_.player->AddComponent<gameplay::WeaponSelector>();
    inventory_ = rig_.player->AddComponent<gameplay::PlayerItemInventory>();
    inventory_->WieldOnArrival.WhenUnarmed = false;
    inventory_->WieldOnArrival.WhenOutOfAmmo = false;
    inventory_->WieldOnArrival.WhenNew = false;
    inventory_->WieldOnArrival.OnlyFirstArrival = false;
    if (configure) configure();
    // The parts wake together here, after all references are set; waking the player earlier would
    // start the selector and the inventory without their weapons and settings.
    rig_.player->SetActive(true);
    Application::Step();
  }

  // The event carries one argument, so kind and count travel as a list. The result is false when
  // the inventory refuses the item.
  bool Give(gameplay::ItemDefinition* kind, int count = 1) {
    return rig_.hub->AddItem->Try(Value(std::vector<Value>{Value(kind), Value(count)}));
  }
  // The grenade in hand with that many spare ones, wielded and settled.
  void WieldGrenade(int spare) {
    // The item arrives with its own grenade loaded. Spare ones are given as units, separately from
    // the item that holds them.
    ASSERT_TRUE(Give(grenadeKind_));
    if (spare > 0) {
      ASSERT_TRUE(Give(grenadeUnit_, spare));
    }
    ASSERT_TRUE(rig_.hub->SetWeapon->TryBeginWithArgument(1));
    // The wield has to be over before a test attacks, and 1.5 s is enough for that.
    Application::StepSeconds(1.5f);
    ASSERT_EQ(selector_->SelectedWeapon(), grenade_);
  }
  int Loaded() const { return rig_.hub->CurrentWeaponAmmoCount->Get(); }
  int Spare() const { return rig_.hub->CurrentWeaponClipCount->Get(); }
  // Steps until `seconds` after `start`.
  static void StepUntil(float start, float seconds) {
    while (Time::time() < start + seconds - 1e-4f) Application::Step();
  }
  // Matches the clone's name only, so the template itself, named plain Thrown, is not counted.
  // Projectiles that have gone off are no longer found.
  static std::vector<GameObject*> Thrown() {
    std::vector<GameObject*> found;
    for (engine::Transform* t : GameObject::FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->name() == "Thrown (Clone)") found.push_back(t->gameObject());
    return found;
  }
  bool Recovering() const { return grenade_->IsStateEnabled(FirstPersonThrowComponent::kThrowRecoverState); }

  WeaponRig rig_;
  ThrowerProbe* probe_ = nullptr;
  GameObject* hand_ = nullptr;
  GameObject* projectile_ = nullptr;
  FirstPersonWeapon* grenade_ = nullptr;
  engine::Animation* animation_ = nullptr;
  gameplay::FirstPersonWeaponEmitter* emitter_ = nullptr;
  FirstPersonThrowComponent* thrower_ = nullptr;
  gameplay::WeaponSelector* selector_ = nullptr;
  gameplay::PlayerItemInventory* inventory_ = nullptr;
  UnitDefinition* grenadeUnit_ = nullptr;
  UnitHolderDefinition* grenadeKind_ = nullptr;
  UnitHolderDefinition* pistolKind_ = nullptr;
};

TEST_F(ThrowComponentTest, TheAttackStartsOnlyWithSomethingLoadedOrSpare) {
  MakePlayer();
  WieldGrenade(0);
  struct Case {
    int loaded;
    int spare;
    bool starts;
  };
  // Either a loaded grenade or a spare one is enough: with 0 loaded and 2 spare the attack is
  // allowed, with 0 and 0 it is not.
  for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 2, true}}) {
    SCOPED_TRACE(c.loaded);
    SCOPED_TRACE(c.spare);
    // Both counts are set directly, so each combination is reached without throwing anything.
    thrower_->UnitHolder()->Count = c.loaded;
    inventory_->ForceUnitCount(grenadeUnit_, c.spare);
    EXPECT_EQ(rig_.hub->Attack->TryBegin(false), c.starts);
  }
  EXPECT_TRUE(Thrown().empty());
}

TEST_F(ThrowComponentTest, InThirdPersonTheHandIsEmptyFromTheReleaseUntilASecondLater) {
  MakePlayer();
  WieldGrenade(1);
  probe_->firstPerson = false;
  // The probe's answer alone announces nothing; the event tells listeners that the view has
  // changed, and the frame after it lets them act.
  rig_.hub->ToggleView->Send();
  Application::Step();
  auto* hand = hand_->GetComponent<engine::Renderer>();
  ASSERT_TRUE(hand_->activeSelf() && hand->enabled());

  ASSERT_TRUE(rig_.hub->Attack->TryBegin());
  // Every moment below is measured from this one start, so the rounding of single steps does not
  // add up.
  const float start = Time::time();
  StepUntil(start, 0.38f);
  EXPECT_TRUE(hand->enabled());
  EXPECT_TRUE(Thrown().empty());
  StepUntil(start, 0.42f);
  // Only the renderer goes dark at the release, and the projectile appears where the hand is.
  EXPECT_FALSE(hand->enabled());
  ASSERT_EQ(Thrown().size(), 1u);
  weapon_test_rig::ExpectNear(Thrown()[0]->transform()->position(), hand_->transform()->position(), 1e-4f);

  StepUntil(start, 0.88f);
  EXPECT_TRUE(rig_.hub->Attack->IsRunning());
  // The attack is still running at 0.88 s and over at 0.92 s. Its end moves the spare grenade into
  // the hand, so the counts go from 0 and 1 to 1 and 0.
  StepUntil(start, 0.92f);
  EXPECT_FALSE(rig_.hub->Attack->IsRunning());
  EXPECT_EQ(Loaded(), 1) << "the spare one is in the hand";
  EXPECT_EQ(Spare(), 0);

  // The hand stays dark although a grenade has been loaded since 0.9 s: it reappears a second
  // after the release, at 0.4 + 1 = 1.4 s.
  StepUntil(start, 1.38f);
  EXPECT_FALSE(hand->enabled());
  StepUntil(start, 1.42f);
  EXPECT_TRUE(hand->enabled());
  EXPECT_FALSE(Recovering()) << "the first-person recovery is for the first-person view";
}

TEST_F(ThrowComponentTest, AFirstPersonThrowLeavesBeforeTheCameraAndRefillsTheHandForTheNext) {
  // The thrown object is a grenade: it explodes three seconds after it left, credited to the player.
  GameObject* blast = GameObject::CreateAsset("Blast");
  blast->AddComponent<gameplay::AreaBlast>();
  gameplay_test::Floating(projectile_);
  projectile_->AddComponent<gameplay::DamageReceiver>()->DeathPrefabs = {blast};
  // With no launch force and no gravity the projectile stays where it was released, so its
  // position can be compared with the spawn point and the blast happens within reach of the crate.
  projectile_->AddComponent<gameplay::TimedRigidbodyProjectile>()->LaunchForce = 0;
  MakePlayer();
  auto* crate = gameplay_test::Box("Crate", {0.35f, 1.6f, 3}, {1, 1, 1})->AddComponent<gameplay_test::RecordingReceiver>();
  crate->FullHealth = crate->RemainingHealth = 100;
  WieldGrenade(2);
  EXPECT_EQ(log.ErrorCount(), 0);

  ASSERT_TRUE(rig_.hub->Attack->TryBegin());
  const float start = Time::time();
  Application::Step();
  EXPECT_TRUE(animation_->IsPlaying("Throw"));
  EXPECT_FALSE(grenade_->LookDownEnabled) << "not while throwing";
  StepUntil(start, 0.42f);
  ASSERT_EQ(Thrown().size(), 1u);
  // The spawn point is a child of the camera, so its local position is the offset itself and its
  // world position follows the view.
  engine::Transform* point = thrower_->ThrowSpawnPoint();
  EXPECT_EQ(point->gameObject()->name(), FirstPersonThrowComponent::kThrowSpawnPointName);
  EXPECT_EQ(point->parent(), engine::Camera::main()->transform());
  weapon_test_rig::ExpectNear(point->localPosition(), thrower_->ThrowSpawnOffset, 1e-6f);
  weapon_test_rig::ExpectNear(Thrown()[0]->transform()->position(), point->position(), 1e-4f);
  // The credit for the later damage starts here: the projectile carries the player's transform as
  // its originator.
  EXPECT_EQ(Thrown()[0]->GetComponent<gameplay::TimedRigidbodyProjectile>()->Originator(), rig_.player->transform());
  EXPECT_FALSE(animation_->isPlaying()) << "the model snapped back to its first pose";
  // The clip had been running for about 0.4 s, so a time of 0 shows that it was rewound and not
  // merely stopped.
  EXPECT_EQ(animation_->GetState("Throw")->time(), 0.0f);

  StepUntil(start, 0.92f);
  EXPECT_FALSE(rig_.hub->Attack->IsRunning());
  EXPECT_EQ(Loaded(), 1);
  EXPECT_EQ(Spare(), 1);
  EXPECT_TRUE(grenade_->LookDownEnabled);
  EXPECT_TRUE(Recovering());
  grenade_->SetRendering(false);  // as the recovering pose would hide it
  // Recovery lasts one second from the end of the attack, 0.9 + 1 = 1.9 s, and its end also turns
  // the model's rendering back on.
  StepUntil(start, 1.88f);
  EXPECT_TRUE(Recovering());
  StepUntil(start, 1.92f);
  EXPECT_FALSE(Recovering());
  EXPECT_TRUE(grenade_->Rendering());

  // The fuse counts from the release, not from the attack: 0.4 + 3 = 3.4 s, so the crate is still
  // unhurt at 3.38 s.
  StepUntil(start, 3.38f);
  EXPECT_TRUE(crate->records.empty());
  StepUntil(start, 3.45f);
  EXPECT_TRUE(Thrown().empty());
  ASSERT_EQ(crate->records.size(), 1u);
  // The player is credited through two objects, from the projectile to the blast and from there to
  // the damage record.
  EXPECT_EQ(crate->records[0].Originator.get(), rig_.player->transform());

  ASSERT_TRUE(rig_.hub->Attack->TryBegin()) << "the next one is in the hand";
  // The start is read in the same frame as the attack, so 0.45 s is just past the release and well
  // before the refill at 0.9 s.
  StepUntil(Time::time(), 0.45f);
  // The first projectile has already exploded, so the one found belongs to this throw.
  EXPECT_EQ(Thrown().size(), 1u);
  EXPECT_EQ(Spare(), 1) << "the next throw refills at its end";
}

TEST_F(ThrowComponentTest, AfterTheLastThrowThePlayerSwitchesASecondLaterRetryingEveryHalfSecond) {
  MakePlayer();
  WieldGrenade(0);
  ASSERT_TRUE(rig_.hub->Attack->TryBegin());
  const float start = Time::time();
  StepUntil(start, 0.92f);
  ASSERT_FALSE(rig_.hub->Attack->IsRunning());
  EXPECT_EQ(Loaded() + Spare(), 0);
  EXPECT_TRUE(Recovering());

  // The ends of the attack 0.9 s in, then a second, then half seconds: only the pistol's arrival
  // lets a switch through.
  const int before = probe_->refusedSwitches;
  StepUntil(start, 1.88f);
  EXPECT_EQ(probe_->refusedSwitches, before);
  StepUntil(start, 1.92f);
  const int first = probe_->refusedSwitches;
  // Only growth is checked, since a single retry may be refused more than once.
  EXPECT_GT(first, before);
  StepUntil(start, 2.38f);
  EXPECT_EQ(probe_->refusedSwitches, first);
  StepUntil(start, 2.42f);
  EXPECT_GT(probe_->refusedSwitches, first);
  // The pistol arrives between the tries at 2.4 and 2.9 s. Wielding on arrival is turned off, so
  // the switch that starts after 2.88 s comes from the retry.
  ASSERT_TRUE(Give(pistolKind_));
  StepUntil(start, 2.88f);
  EXPECT_FALSE(rig_.hub->SetWeapon->IsRunning());
  StepUntil(start, 2.92f);
  EXPECT_TRUE(rig_.hub->SetWeapon->IsRunning());
  Application::StepSeconds(1);
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 2);
  // A switch that went through must also stop the timer, or the retries would go on with the
  // pistol in hand.
  EXPECT_FALSE(thrower_->SwitchTimer().Active());
}

TEST_F(ThrowComponentTest, WhileEnabledTheAttackLastsTheThrowAndPuttingItAwayGivesBackTheMinimumFound) {
  MakePlayer();
  // The selector put the grenade away at once: back to the minimum found, 0 (raised to the least).
  ASSERT_FALSE(thrower_->isActiveAndEnabled());
  EXPECT_EQ(rig_.hub->Attack->MinRunTime(), framework::ActivityEvent::kLeastSetting);
  // Set while the grenade is put away, so this is the value the next wield finds and must save.
  rig_.hub->Attack->SetMinRunTime(0.25f);
  WieldGrenade(3);
  EXPECT_EQ(rig_.hub->Attack->MinRunTime(), 1.0f);
  EXPECT_EQ(thrower_->SavedMinRunTime(), 0.25f);
  EXPECT_FALSE(rig_.hub->Zoom->TryBegin()) << "no zoom with a thrown weapon";
  ASSERT_TRUE(rig_.hub->Attack->TryBegin());
  Application::StepSeconds(0.5f);
  // Half a second is less than the minimum of 1.0 s set by the wield, so letting go early does not
  // cut the throw short.
  EXPECT_FALSE(rig_.hub->Attack->TryEnd()) << "released early";
  // Two seconds from the start the throw and its recovery are over, so the switch below meets no
  // running attack.
  Application::StepSeconds(1.5f);

  ASSERT_TRUE(Give(pistolKind_));
  ASSERT_TRUE(rig_.hub->SetWeapon->TryBeginWithArgument(2));
  Application::StepSeconds(1.5f);
  ASSERT_FALSE(thrower_->isActiveAndEnabled());
  EXPECT_EQ(rig_.hub->Attack->MinRunTime(), 0.25f);

  ASSERT_TRUE(rig_.hub->SetWeapon->TryBeginWithArgument(1));
  Application::StepSeconds(1.5f);
  EXPECT_EQ(rig_.hub->Attack->MinRunTime(), 1.0f) << "again on the next wield";
  // The second wield saves 0.25 again. Had the value not been restored when the grenade was put
  // away, it would have saved its own 1.0 here and lost the original.
  EXPECT_EQ(thrower_->SavedMinRunTime(), 0.25f);
}

TEST_F(ThrowComponentTest, AnItemHoldingTwoLogsAnErrorAndStillThrows) {
  // The kind is changed before the player exists because the capacity is checked at start.
  grenadeKind_->Capacity = 2;
  MakePlayer();
  WieldGrenade(0);
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains(std::string(ThrowComponent::kWrongCapacityLead) + "GrenadeInHand"));
  ASSERT_TRUE(rig_.hub->Attack->TryBegin());
  Application::StepSeconds(0.45f);
  EXPECT_EQ(Thrown().size(), 1u);
  // Two were loaded and one has left. At 0.45 s the attack has not ended, so the remaining one is
  // not a refill.
  EXPECT_EQ(Loaded(), 1);
}

TEST_F(ThrowComponentTest, EachFaultOfTheSetUpIsOneErrorAtStart) {
  struct Case {
    bool weapon;
    bool holderItem;
    int type;
    const char* fragment;
  };
  // Each row breaks a single condition: no weapon component, an item that holds no units, or a
  // weapon of the wrong type. In the first row the type goes unused, since there is no weapon to
  // set it on.
  for (Case c : {Case{false, true, 3, ThrowComponent::kNoWeaponError},
                 Case{true, false, 3, ThrowComponent::kNoHolderItemError},
                 Case{true, true, 1, ThrowComponent::kWrongTypeTail}}) {
    SCOPED_TRACE(c.fragment);
    // The log collects over the whole test, so it is emptied to let each case count its own error.
    log.Clear();
    GameObject* player = GameObject::Create("Player");
    GameObject* object = GameObject::Create("Weapon");
    object->transform()->SetParent(player->transform(), false);
    if (c.weapon) object->AddComponent<gameplay::HeldWeapon>()->WeaponType = c.type;
    // The two branches yield different pointer types, so one is cast to the common base.
    gameplay::ItemDefinition* kind = c.holderItem ? static_cast<gameplay::ItemDefinition*>(grenadeKind_)
                                                  : item_test_kinds::Plain("Stone");
    object->AddComponent<gameplay::ItemIdentity>()->Definition = kind;
    object->AddComponent<ThrowComponent>();
    Application::Step();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(c.fragment));
    // Destroying the player takes the weapon object below it along, so the next case starts with
    // neither.
    engine::Object::DestroyImmediate(player);
  }
}

}  // namespace throw_component_test
