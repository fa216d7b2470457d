/*
 * Lets a player walk into pickups and checks what is given, refused, shown, played and brought
 * back. MakePickup lays a box where Walk(1) ends and Walk(-1) leaves it again, so one pair of
 * walks is one visit. The pickup's gift goes to the inventory, the health component or the
 * player's weapon states, and its Taken flag records whether it was accepted. Most refusals are
 * set up by changing the player's state before the walk, so that state has to be restored before a
 * second try.
 */
#include "gameplay/items/WorldPickup.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TextAsset.h"
#include "framework/TimeScaleControl.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/items/HealingPickup.h"
#include "gameplay/items/MultiWorldPickup.h"
#include "gameplay/items/NamedItemInventory.h"
#include "gameplay/items/SlowMotionPickup.h"
#include "gameplay/items/StatePickup.h"
#include "gameplay/items/WeaponWorldPickup.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace world_pickup_test {

using engine::Application;
using engine::GameObject;
using engine::Ref;
using engine::Time;
using engine::Value;
using engine::Vector3;
using framework::TimeScaleControl;
using gameplay::NamedItemInventory;
using gameplay::WorldPickup;
using weapon_test_rig::WeaponRig;

// The player's health and HUD as the damage receiver and the HUD would answer them.
class HealthAndHud : public engine::Behaviour {
  LANTERN_OBJECT(HealthAndHud, engine::Behaviour)
  float health = 100;
  // The maximum that healing is capped at; the HUD texts are kept in order, so tests can compare
  // the whole list.
  float full = 100;
  std::vector<std::string> hud;
  // From here on the hub can reach the handlers below, so a pickup can read and change the health
  // without knowing this class.
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  float OnGet_Health() { return health; }
  void OnSet_Health(float value) { health = value; }
  float OnGet_MaxHealth() { return full; }
  void OnMessage_HudText(Value text) { hud.push_back(text.ToString()); }
};
// Lists the class's OnGet_, OnSet_ and OnMessage_ methods so that they can be called by name.
// OnEnable is absent because it is an ordinary override.
LANTERN_REGISTER(HealthAndHud) {
  LANTERN_CALLABLE(OnGet_Health);
  LANTERN_CALLABLE(OnSet_Health);
  LANTERN_CALLABLE(OnGet_MaxHealth);
  LANTERN_CALLABLE(OnMessage_HudText);
}

// The weapon tests' player, tagged as the player, with a name-keyed inventory holding one
// "Token" at most and a lamp whose state list knows the pickup state; pickups lie 3 m ahead.
class WorldPickupTest : public lantern_test::EngineTest {
 protected:
  // The player is activated last, after the health, lamp and inventory have been added and the
  // token record filled in, so they wake as one finished player.
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    weapon_test_rig::Floor(60);
    rig_ = WeaponRig::Begin();
    rig_.player->SetTag(WorldPickup::kPlayerTag);
    hub_ = rig_.hub;
    player_ = rig_.player->AddComponent<HealthAndHud>();
    lamp_ = rig_.AddWeapon<gameplay::HeldWeapon>("Lamp", rig_.player);
    lamp_->States.Add(framework::ComponentState("HeldWeapon", gameplay::StatePickup::kPickupState,
                                                new engine::TextAsset("ComponentType HeldWeapon\nWeaponGrip 3\n")));
    inventory_ = rig_.player->AddComponent<NamedItemInventory>();
    gameplay::NamedItemRecord token;
    token.Name = WorldPickup::kDefaultItemName;
    inventory_->Items.push_back(token);
    rig_.player->SetActive(true);
  }

  // The box is switched off while the pickup is added and configured, so it wakes with the values
  // from setUp. Setting them afterwards would be too late for anything it reads on waking.
  template <typename Pickup = WorldPickup>
  Pickup* MakePickup(const std::function<void(Pickup&)>& setUp = {}, Vector3 at = {3, 0.9f, 0}) {
    GameObject* box = weapon_test_rig::Box("Pickup", at, {1, 1, 1});
    box->SetActive(false);
    box->AddComponent<engine::MeshRenderer>();
    auto* pickup = box->AddComponent<Pickup>();
    if (setUp) setUp(*pickup);
    box->SetActive(true);
    return pickup;
  }

  // Walks the player 3 m along x, in 0.1 m steps, one frame each.
  void Walk(float direction) {
    // Thirty steps take 0.6 s of frames at normal speed. The small downward part of the move keeps
    // the controller pressed to the floor.
    for (int i = 0; i < 30; ++i) {
      rig_.controller->Move(Vector3(0.1f * direction, -0.01f, 0));
      Application::Step();
    }
  }

  // Steps frames until the condition holds, for at most that many seconds of real time.
  static bool StepUntil(const std::function<bool()>& condition, float seconds) {
    // Measured in unscaled time, since slow motion would otherwise stretch the limit: 1 s at a
    // time scale of 0.2 would last 5 s. A condition that already holds returns true without
    // stepping a frame.
    const float end = Time::unscaledTime() + seconds;
    while (!condition()) {
      if (Time::unscaledTime() >= end) return false;
      Application::Step();
    }
    return true;
  }

  // A silent mono clip, needed for its length alone: 0.5 s gives 22050 samples at 44100 a second.
  static engine::AudioClip* Clip(float seconds) {
    return engine::AudioClip::Create("clip", static_cast<int>(seconds * 44100), 1, 44100);
  }

  WeaponRig rig_;
  framework::FirstPersonEventHub* hub_ = nullptr;
  HealthAndHud* player_ = nullptr;
  gameplay::HeldWeapon* lamp_ = nullptr;
  NamedItemInventory* inventory_ = nullptr;
};

// A delay of 0 means the pickup does not come back. The object has to outlive the taking, hidden
// but present, because its audio source is still playing the sound.
TEST_F(WorldPickupTest, APickupThatNeverReturnsIsDestroyedOnceItsSoundHasEnded) {
  WorldPickup* pickup = MakePickup<WorldPickup>([](WorldPickup& p) {
    p.RespawnDelay = 0;
    p.GiveSound = Clip(0.5f);
  });
  // A Ref turns false once its object is destroyed, so it can still be asked at the end, when a
  // plain pointer would dangle.
  const Ref<GameObject> object = pickup->gameObject();
  Walk(1);
  ASSERT_TRUE(pickup->Taken);
  EXPECT_EQ(inventory_->ItemCount(WorldPickup::kDefaultItemName), 1);
  EXPECT_EQ(player_->hud, std::vector<std::string>{WorldPickup::kDefaultGiveText});
  EXPECT_TRUE(pickup->Audio->isPlaying());
  EXPECT_FALSE(object->GetComponent<engine::Renderer>()->enabled());
  Application::StepSeconds(0.6f);
  EXPECT_FALSE(object) << "destroyed";
}

TEST_F(WorldPickupTest, ARefusalIsReportedOncePerStay) {
  // The inventory is full from the start, as it holds one token at most, so both visits are
  // refused.
  inventory_->GetRecord(WorldPickup::kDefaultItemName)->Count = 1;
  WorldPickup* pickup = MakePickup<WorldPickup>([](WorldPickup& p) { p.FailSound = Clip(0.2f); });
  Walk(1);
  Walk(-1);
  Walk(1);
  EXPECT_FALSE(pickup->Taken);
  // Each stay lasts many frames but adds one sound and one text, so two visits give two of each.
  EXPECT_EQ(pickup->Audio->oneShotHistory().size(), 2u);
  EXPECT_EQ(player_->hud, std::vector<std::string>(2, WorldPickup::kDefaultFailText));
}

TEST_F(WorldPickupTest, AGiftNobodyAnswersIsTakenAndAnUntaggedVisitorTakesNothing) {
  // With the inventory disabled nobody answers the offer. The first visit therefore fails on the
  // missing tag alone, and putting the tag back is enough to make the second succeed.
  inventory_->SetEnabled(false);
  rig_.player->SetTag("Untagged");
  WorldPickup* pickup = MakePickup<WorldPickup>();
  Walk(1);
  EXPECT_FALSE(pickup->Taken);
  Walk(-1);
  rig_.player->SetTag(WorldPickup::kPlayerTag);
  Walk(1);
  EXPECT_TRUE(pickup->Taken) << "a player without any inventory takes every pickup";
}

TEST_F(WorldPickupTest, ATakenPickupComesBackAfterItsDelayGrowingBackToSize) {
  WorldPickup* pickup = MakePickup<WorldPickup>([](WorldPickup& p) {
    p.RespawnDelay = 2;
    p.RegrowTime = -0.25f;  // its size is what counts
    p.ReappearSound = Clip(0.1f);
  });
  GameObject* object = pickup->gameObject();
  Walk(1);
  ASSERT_TRUE(pickup->Taken);
  // There is no give sound to wait for, so the object goes inactive at once, unlike the pickup
  // above that stays until its clip ends. The respawn timer keeps running although the object is
  // off.
  EXPECT_FALSE(object->activeSelf()) << "silent: removed at once";
  EXPECT_TRUE(pickup->RespawnTimer.Active());
  // The player has to step away and lose the token first. Otherwise the pickup would return on top
  // of a player, or be refused for lack of room on the last walk.
  Walk(-1);
  inventory_->GetRecord(WorldPickup::kDefaultItemName)->Count = 0;
  ASSERT_TRUE(StepUntil([object] { return object->activeSelf(); }, 2));
  EXPECT_FALSE(pickup->Taken);
  EXPECT_EQ(pickup->Audio->oneShotHistory().size(), 1u) << "the reappear sound";
  EXPECT_LT(object->transform()->localScale().x, 0.1f) << "back from nothing";
  Application::StepSeconds(0.25f);
  // The bounds are wide on purpose: a quarter of a second after returning it must be well on its
  // way but not full size, whatever the exact curve.
  EXPECT_GT(object->transform()->localScale().x, 0.5f);
  EXPECT_LT(object->transform()->localScale().x, 0.9f) << "growing back";
  Application::StepSeconds(2);
  EXPECT_NEAR(object->transform()->localScale().x, 1, 1e-3f);
  Walk(1);
  EXPECT_TRUE(pickup->Taken) << "and it can be taken again";
}

TEST_F(WorldPickupTest, PickupsWithARandomPhaseBobOutOfStep) {
  // Both pickups share height and settings and differ in z, so the random phase is what separates
  // their heights.
  auto bob = [](WorldPickup& p) {
    p.BobAmount = 0.25f;
    p.BobFrequency = 0.5f;
  };
  WorldPickup* a = MakePickup<WorldPickup>(bob, {-5, 1, 0});
  WorldPickup* b = MakePickup<WorldPickup>(bob, {-5, 1, 2});
  Application::StepSeconds(0.5f);
  EXPECT_NE(a->BobPhase, b->BobPhase);
  EXPECT_NE(a->transform()->position().y, b->transform()->position().y);
  // The height swings around the starting 1 m by 0.25 m, so between 0.75 and 1.25. The frequency
  // is multiplied by 10 inside the cosine: 0.5 gives 5 radians a second, about 1.26 s a cycle.
  const float expected = 1 + std::cos((Time::time() + a->BobPhase) * 0.5f * 10) * 0.25f;
  EXPECT_NEAR(a->transform()->position().y, expected, 1e-4f);
}

TEST_F(WorldPickupTest, HealingIsRefusedAtFullHealthAndToTheDeadAndStopsAtTheMaximum) {
  struct Case {
    float health;
    bool taken;
    float after;
  };
  // Healing by 10 turns 50 into 60, while 95 would reach 105 and is cut to 100. Full health and a
  // health below zero are refused and stay as they were.
  for (const Case c : {Case{100, false, 100}, Case{-1, false, -1}, Case{95, true, 100}, Case{50, true, 60}}) {
    SCOPED_TRACE(c.health);
    player_->health = c.health;
    auto* pickup = MakePickup<gameplay::HealingPickup>([](gameplay::HealingPickup& p) { p.HealAmount = 10; });
    Walk(1);
    EXPECT_EQ(pickup->Taken, c.taken);
    EXPECT_FLOAT_EQ(player_->health, c.after);
    Walk(-1);
    // The next round puts its pickup in the same place, so the old one is switched off to keep a
    // single pickup in the player's way.
    pickup->gameObject()->SetActive(false);
  }
}

TEST_F(WorldPickupTest, AStatePickupSwitchesThePlayersStateForItsDelayAndIsRefusedMeanwhile) {
  // The delay serves twice: it sets when the pickup returns and also how long the state stays on.
  auto* pickup = MakePickup<gameplay::StatePickup>([](gameplay::StatePickup& p) { p.RespawnDelay = 4; });
  Walk(1);
  ASSERT_TRUE(pickup->Taken);
  EXPECT_TRUE(lamp_->IsStateEnabled(gameplay::StatePickup::kPickupState));
  EXPECT_EQ(lamp_->WeaponGrip, 3);
  Walk(-1);
  // Brought back early, it is refused while its effect still runs.
  pickup->Respawn();
  Walk(1);
  EXPECT_FALSE(pickup->Taken);
  EXPECT_TRUE(lamp_->IsStateEnabled(gameplay::StatePickup::kPickupState));
  Walk(-1);
  ASSERT_TRUE(StepUntil([this] { return !lamp_->IsStateEnabled(gameplay::StatePickup::kPickupState); }, 4));
  EXPECT_FALSE(pickup->EffectTimer.Active());
  Walk(1);
  EXPECT_TRUE(pickup->Taken) << "once the effect has ended";
}

TEST_F(WorldPickupTest, SlowMotionStartsOnlyAtNormalSpeedAndEndsWhenAnUntakenOneIsBack) {
  auto* pickup = MakePickup<gameplay::SlowMotionPickup>([](gameplay::SlowMotionPickup& p) { p.RespawnDelay = 3; });
  GameObject* object = pickup->gameObject();
  // The slow speed here is set from outside. The pickup refuses because time is not at normal
  // speed, yet as it lies there untaken it also eases time back to 1, which makes the next visit
  // succeed.
  TimeScaleControl::SetTimeScale(0.5f);
  Walk(1);
  EXPECT_FALSE(pickup->Taken) << "refused at another speed";
  Walk(-1);
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 1; }, 3)) << "eased back by the pickup lying there";

  Walk(1);
  ASSERT_TRUE(pickup->Taken);
  // An exact comparison works because the easing finally lands on its target instead of just
  // getting closer to it.
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0.2f; }, 4));
  Application::Step();
  EXPECT_FALSE(object->activeSelf()) << "silent, removed once time is slow; waiting to respawn";
  Walk(-1);
  // The respawn delay runs in slowed time: 3 s are 15 s here.
  Application::StepSeconds(10);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f) << "slow while it waits";
  // With the 10 s already waited, 6 s more reach past the 15 s that the delay lasts in real time.
  ASSERT_TRUE(StepUntil([object] { return object->activeSelf(); }, 6));
  ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 1; }, 3)) << "back to normal once it lies there again";
}

// This pickup has no respawn at which to restore time, so it must do so before it is destroyed.
// When the object is gone, the time scale has to be 1 and the physics step 0.02 s already.
TEST_F(WorldPickupTest, SlowMotionFromAPickupThatIsGoneForGoodEndsWithIt) {
  auto* pickup = MakePickup<gameplay::SlowMotionPickup>([](gameplay::SlowMotionPickup& p) {
    p.RespawnDelay = 0;
    p.GiveSound = Clip(0.1f);
  });
  const Ref<GameObject> object = pickup->gameObject();
  Walk(1);
  ASSERT_TRUE(pickup->Taken);
  ASSERT_TRUE(StepUntil([&object] { return !object; }, 4));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// The box that MakePickup creates brings the trigger as first collider, and the solid one is added
// after it, so index 0 is the trigger and index 1 the solid.
TEST_F(WorldPickupTest, ALaunchedBodyFreezesAtRestAndThawsOnRespawn) {
  auto* pickup = MakePickup<WorldPickup>(
      [](WorldPickup& p) {
        p.RespawnDelay = 1;
        p.LaunchImpulse = {0, 2, 0};
        auto* solid = p.gameObject()->AddComponent<engine::BoxCollider>();
        solid->SetSize({0.5f, 0.5f, 0.5f});
        p.gameObject()->AddComponent<engine::Rigidbody>();
      },
      {-6, 1, 0});
  auto* body = pickup->GetComponent<engine::Rigidbody>();
  Application::Step();
  EXPECT_GT(body->velocity().y, 0) << "launched upwards";
  // Waits for the body to come to rest, for 600 frames or 12 s at most. Once frozen, its solid
  // collider is off, but the trigger stays on so that the pickup can still be taken.
  for (int i = 0; i < 600 && !body->isKinematic(); ++i) Application::Step();
  ASSERT_TRUE(body->isKinematic());
  const auto colliders = pickup->GetComponents<engine::Collider>();
  EXPECT_TRUE(colliders[0]->enabled()) << "the trigger";
  EXPECT_FALSE(colliders[1]->enabled());
  EXPECT_FLOAT_EQ(pickup->RegrowTime, 0) << "a body does not regrow";

  // Removed directly, without a visitor, which starts the 1 s respawn. On its return the body must
  // move and collide again.
  pickup->Remove();
  Application::StepSeconds(1.2f);
  EXPECT_TRUE(pickup->gameObject()->activeSelf());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(colliders[1]->enabled());
}

TEST_F(WorldPickupTest, AWeaponPickupGivesWieldsAndLoadsButNotToTheDead) {
  auto* arsenal = GameObject::Create("Arsenal");
  // The player is switched off while the arsenal, the selector and the weapon record are added, so
  // the selector finds the crossbow when it wakes.
  rig_.player->SetActive(false);
  arsenal->transform()->SetParent(rig_.player->transform(), false);
  rig_.AddWeapon<gameplay::HeldWeapon>("Crossbow", arsenal);
  rig_.player->AddComponent<gameplay::WeaponSelector>();
  gameplay::NamedWeaponRecord crossbow;
  crossbow.Name = "Crossbow";
  crossbow.ClipCapacity = 6;
  inventory_->Weapons.push_back(crossbow);
  rig_.player->SetActive(true);
  Application::Step();

  auto arm = [](gameplay::WeaponWorldPickup& p) {
    // The same name ties three things together: the weapon object, the inventory record and this
    // pickup. If one differs, the weapon cannot be given and wielded.
    p.ItemName = "Crossbow";
    p.AmmoCount = 4;
  };
  hub_->Dead->Begin();
  auto* refused = MakePickup<gameplay::WeaponWorldPickup>(arm);
  Walk(1);
  EXPECT_FALSE(refused->Taken);
  Walk(-1);
  hub_->Dead->End();
  refused->gameObject()->SetActive(false);

  auto* pickup = MakePickup<gameplay::WeaponWorldPickup>(arm);
  Walk(1);
  EXPECT_TRUE(pickup->Taken);
  EXPECT_EQ(inventory_->ItemCount("Crossbow"), 1);
  // The pickup's 4 rounds fit the clip of 6, so they are loaded in full.
  EXPECT_EQ(inventory_->GetWeaponRecord("Crossbow")->LoadedAmmo, 4);
  // Taking the weapon starts a switch to it, which needs this time before the hub names it as
  // current.
  Application::StepSeconds(0.5f);
  EXPECT_EQ(hub_->CurrentWeaponName->Get(), "Crossbow");
}

TEST_F(WorldPickupTest, ABoxOfManyIsRefusedWhenNotAllFitUnlessAnEmptyWeaponOfItReloads) {
  // An empty sling loaded with the box's item, not yet in hand.
  gameplay::NamedWeaponRecord sling;
  sling.Name = "Sling";
  // The sling uses the box's item as ammunition, which is what lets a box of tokens concern it at
  // all.
  sling.AmmoName = WorldPickup::kDefaultItemName;
  sling.Count = 1;
  inventory_->Weapons.push_back(sling);
  gameplay::NamedItemRecord* tokens = inventory_->GetRecord(WorldPickup::kDefaultItemName);
  tokens->Capacity = 3;
  auto* pickup = MakePickup<gameplay::MultiWorldPickup>([](gameplay::MultiWorldPickup& p) { p.Count = 5; });
  Walk(1);
  EXPECT_FALSE(pickup->Taken) << "room for 3 of 5, and no empty weapon of it to reload";
  // A refusal does not undo the partial gift: the three tokens that fit are kept, and the box
  // stays where it is.
  EXPECT_EQ(tokens->Count, 3);
  Walk(-1);

  // The same box is used again, emptied pockets and a capacity of 5 now leaving room for its whole
  // content.
  tokens->Count = 0;
  tokens->Capacity = 5;
  Walk(1);
  EXPECT_TRUE(pickup->Taken) << "all 5 fit";
  EXPECT_EQ(tokens->Count, 5);
  Walk(-1);

  // With the empty sling in hand, a box that does not fit is taken, and the sling reloads.
  inventory_->SetSelectedWeapon(inventory_->GetWeaponRecord("Sling"));
  // Three of five leaves room for two, so the box of 5 does not fit here either. What differs from
  // the refusal above is the empty sling in hand, whose reload makes the pickup count as taken.
  tokens->Count = 3;
  auto* full = MakePickup<gameplay::MultiWorldPickup>([](gameplay::MultiWorldPickup& p) { p.Count = 5; });
  Walk(1);
  EXPECT_TRUE(full->Taken);
  EXPECT_TRUE(hub_->Reload->IsRunning());
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace world_pickup_test
