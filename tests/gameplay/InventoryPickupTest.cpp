/*
 * Drives InventoryPickup through physics contacts and checks the gain, message, sound, hiding, Die
 * call and freezing that follow. A test builds a carrier with MakeCarrier and a pickup with
 * MakePickup, walks one into the other, then reads the pickup's state, the inventory and the texts
 * gathered in messages_. carrier_ points at the newest carrier, and Walk moves that one. Tests
 * that make several carriers switch the old one off first, because all of them start in the same
 * place. Each move is followed by Application::Step, so that contacts are seen frame by frame.
 */
#include "gameplay/items/InventoryPickup.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "framework/GlobalEventChannel.h"
#include "gameplay/ItemKinds.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/items/ItemInventory.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace inventory_pickup_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using gameplay::InventoryPickup;
using gameplay::ItemDefinition;
using gameplay::ItemInventory;
using item_test_kinds::Holder;
using item_test_kinds::Plain;
using item_test_kinds::Unit;

// Counts the Die messages its object hears.
class DieCounter : public engine::Behaviour {
  LANTERN_OBJECT(DieCounter, engine::Behaviour)
  int dies = 0;
  void Die() { ++dies; }
};
// Die is registered as callable so that the message sent by the pickup can reach it by name.
LANTERN_REGISTER(DieCounter) { LANTERN_CALLABLE(Die); }

// A carrier with an inventory walks into a pickup lying 3 m ahead, a 1 m trigger box; the
// pickup's messages are collected. One physics step a frame.
class InventoryPickupTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    weapon_test_rig::Floor(40);
    // The listener writes into the fixture, so texts from several pickups pile up in order of
    // arrival until a test clears messages_.
    framework::GlobalEventChannel<void(engine::Transform*, std::string)>::Register(
        InventoryPickup::kMessageEvent,
        engine::Delegate<void(engine::Transform*, std::string)>::Lambda(
            [this](engine::Transform*, std::string text) { messages_.push_back(std::move(text)); }));
  }

  // The object stays inactive while it is put together, so setUp can change limits and caps before
  // the inventory wakes. The new carrier replaces carrier_; the old object is left as it is, and
  // the caller has to switch it off.
  ItemInventory* MakeCarrier(const std::function<void(ItemInventory&)>& setUp = {}) {
    carrier_ = GameObject::Create("Carrier");
    carrier_->SetActive(false);
    carrier_->SetTag("Player");
    auto* controller = carrier_->AddComponent<engine::CharacterController>();
    controller->SetHeight(1.8f);
    // Half the height of 1.8 is 0.9; adding the skin width leaves the capsule's foot that far
    // above the object's origin, so it does not start inside the floor.
    controller->SetCenter({0, 0.9f + controller->skinWidth(), 0});
    ItemInventory* inventory = carrier_->AddComponent<ItemInventory>();
    if (setUp) setUp(*inventory);
    carrier_->SetActive(true);
    return inventory;
  }

  // setUp runs last and still before the object wakes, so it can override the kind, the amount or
  // even the position given here. The box spans x from 2.5 to 3.5, and a carrier that has walked 3
  // m stands in its middle.
  InventoryPickup* MakePickup(ItemDefinition* kind, int amount = 0,
                              const std::function<void(InventoryPickup&)>& setUp = {}) {
    GameObject* box = weapon_test_rig::Box("Pickup", {3, 0.5f, 0}, {1, 1, 1});
    box->SetActive(false);
    box->AddComponent<engine::MeshRenderer>();
    auto* pickup = box->AddComponent<InventoryPickup>();
    pickup->Item.Definition = kind;
    pickup->Amount = amount;
    if (setUp) setUp(*pickup);
    box->SetActive(true);
    return pickup;
  }

  // Walks the carrier 3 m along x, into the pickup or back out of it, in 0.1 m steps.
  void Walk(float direction) {
    auto* controller = carrier_->GetComponent<engine::CharacterController>();
    for (int i = 0; i < 30; ++i) {
      // The small downward part keeps the controller on the floor while it moves sideways.
      controller->Move(Vector3(0.1f * direction, -0.01f, 0));
      Application::Step();
    }
  }

  // Makes a mono clip whose length in samples is seconds times the rate: 0.5 s gives 22050
  // samples. The cast drops a fraction of a sample.
  static engine::AudioClip* Clip(const char* name, float seconds) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 44100), 1, 44100);
  }

  GameObject* carrier_ = nullptr;
  std::vector<std::string> messages_;
};

// The message has to report the units that arrived, not the amount set on the pickup. With amount
// 5 and cap 2 the inventory takes 2, and the text says 2. A count of one is left out of the text.
TEST_F(InventoryPickupTest, TheMessageCountsWhatWasGainedAndAHolderIsAlwaysOne) {
  struct Case {
    const char* what;
    int amount;
    int cap;  // on the unit kind; -1 none
    const char* message;
  };
  const Case cases[] = {
      {"a unit pickup of amount 0 gives one", 0, -1, "Picked up Bullet"},
      {"three units", 3, -1, "Picked up 3 Bullet"},
      {"what the cap lets in", 5, 2, "Picked up 2 Bullet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.clear();
    gameplay::UnitDefinition* bullet = Unit("Bullet");
    ItemInventory* inventory = MakeCarrier([&](ItemInventory& i) {
      // A cap of -1 leaves the caps switched off as well as meaning no cap in the list, so the
      // first two cases run without limits.
      i.KindCapsEnabled = c.cap >= 0;
      i.Caps.push_back({bullet, c.cap});
    });
    InventoryPickup* pickup = MakePickup(bullet, c.amount);
    Walk(1);
    EXPECT_TRUE(pickup->Taken);
    // Amount 0 is tested first because it stands for one unit; after that a cap, where there is
    // one, decides the count. That suffices here because the single capped case asks for more than
    // its cap.
    EXPECT_EQ(inventory->CountUnits(bullet), c.amount == 0 ? 1 : c.cap >= 0 ? c.cap : c.amount);
    EXPECT_EQ(messages_, std::vector<std::string>{c.message});
    // The next round puts a new carrier in the same spot, so this one must be out of the way.
    carrier_->SetActive(false);
  }

  messages_.clear();
  ItemInventory* inventory = MakeCarrier();
  gameplay::UnitHolderDefinition* pistol = Holder("Pistol", Unit("Bullet"), 8);
  // For a holder kind the amount is its load: 6 units in one pistol still count as a single item
  // gained.
  MakePickup(pistol, 6);
  Walk(1);
  EXPECT_EQ(messages_, std::vector<std::string>{"Picked up Pistol"}) << "6 units, one holder";
  EXPECT_EQ(inventory->CountItems(pistol), 1);
  EXPECT_EQ(log.lines().size(), 0u);
}

// FailReported is the latch behind this: it is set by the refusal, holds while the carrier stays
// in the trigger, and is cleared when the carrier leaves. The walk in takes many frames inside the
// box, yet one sound and one message come out.
TEST_F(InventoryPickupTest, ARefusalSoundsOncePerContact) {
  // A space of 500 is far above the inventory's default capacity of 100, so the crate is refused
  // even by an empty inventory.
  ItemDefinition* crate = Plain("Crate", 500);
  MakeCarrier([](ItemInventory& i) { i.SpaceLimitEnabled = true; });
  InventoryPickup* pickup = MakePickup(crate, 0, [](InventoryPickup& p) {
    p.Sounds.FailedSound = Clip("thud", 0.2f);
    // The {0} is filled with the kind's shown name, giving "Crate is too heavy".
    p.Messages.FailedSingle = "{0} is too heavy";
  });
  Walk(1);
  ASSERT_NE(pickup->SoundSource(), nullptr) << "made at start for its clip";
  EXPECT_EQ(pickup->SoundSource()->oneShotHistory().size(), 1u);
  EXPECT_TRUE(pickup->FailReported);
  // Leaving the trigger ends the contact, which is what lets the next refusal be heard.
  Walk(-1);
  EXPECT_FALSE(pickup->FailReported);
  Walk(1);
  EXPECT_EQ(pickup->SoundSource()->oneShotHistory().size(), 2u);
  EXPECT_EQ(messages_, (std::vector<std::string>{"Crate is too heavy", "Crate is too heavy"}));
  EXPECT_FALSE(pickup->Taken);
}

// Die must wait for the clip so that the sound is not cut off. Without a clip there is nothing to
// wait for, and the delay is zero.
TEST_F(InventoryPickupTest, ATakenPickupHidesAndDiesWhenItsSoundEndsOrAtOnceWithoutOne) {
  for (float seconds : {0.0f, 0.5f}) {
    SCOPED_TRACE(seconds);
    MakeCarrier();
    InventoryPickup* pickup = MakePickup(Plain("Key"), 0, [seconds](InventoryPickup& p) {
      if (seconds > 0) p.Sounds.TakenSound = Clip("chime", seconds);
    });
    auto* dies = pickup->gameObject()->AddComponent<DieCounter>();
    auto* controller = carrier_->GetComponent<engine::CharacterController>();
    // Stops at the frame of the taking instead of walking the full 3 m, so that the time read next
    // is the moment the sound starts.
    for (int i = 0; i < 30 && !pickup->Taken; ++i) {
      controller->Move({0.1f, -0.01f, 0});
      Application::Step();
    }
    ASSERT_TRUE(pickup->Taken);
    // The wait below is bounded at 2 s, so a Die that never comes fails the check after the loop
    // instead of hanging the test.
    const float taken = Time::time();
    EXPECT_FALSE(pickup->gameObject()->GetComponent<engine::Renderer>()->enabled());
    while (dies->dies == 0 && Time::time() < taken + 2) Application::Step();
    EXPECT_GT(dies->dies, 0);
    // Time advances by whole frames, so the death can be seen slightly off the exact end of the
    // clip; the tolerance allows for that.
    EXPECT_NEAR(Time::time(), taken + seconds, 0.021f);
    EXPECT_EQ(pickup->SoundSource() != nullptr, seconds > 0) << "a source only for a clip";
    carrier_->SetActive(false);
    pickup->gameObject()->SetActive(false);
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

// InventoryByCollider keeps its answer for each collider, including the answer that there is no
// inventory. The second half shows the consequence: an inventory enabled after the first contact
// is not found.
TEST_F(InventoryPickupTest, OnlyListedTagsTakeItAndAColliderWithoutAnInventoryIsNotAskedAgain) {
  MakeCarrier();
  InventoryPickup* pickup = MakePickup(Plain("Key"), 0, [](InventoryPickup& p) { p.Recipients.Tags = {"Thief"}; });
  Walk(1);
  EXPECT_FALSE(pickup->Taken) << "not tagged for it";
  carrier_->SetTag("Thief");
  // The new tag is tried on a fresh contact, so the carrier first walks out and then in again.
  Walk(-1);
  Walk(1);
  EXPECT_TRUE(pickup->Taken);
  carrier_->SetActive(false);

  ItemInventory* inventory = MakeCarrier();
  // A disabled inventory does not answer the query, so the contact stores a null for this
  // carrier's collider.
  inventory->SetEnabled(false);
  InventoryPickup* other = MakePickup(Plain("Map"));
  Walk(1);
  EXPECT_FALSE(other->Taken);
  EXPECT_EQ(InventoryPickup::InventoryByCollider(carrier_->GetComponent<engine::CharacterController>()), nullptr);
  Walk(-1);
  inventory->SetEnabled(true);
  Walk(1);
  EXPECT_FALSE(other->Taken) << "remembered as having none";
  // The one message is from the key; the map was neither taken nor refused aloud.
  EXPECT_EQ(messages_.size(), 1u);
}

// The memory of colliders must not keep entries for destroyed objects. The carrier survives the
// load and stays remembered, while the stray box goes with its scene, so the count falls from 2 to
// 1.
TEST_F(InventoryPickupTest, ASceneLoadForgetsTheCollidersThatAreGone) {
  engine::SceneManager::SetBuildList({lantern_test::TestsDir() / "gameplay/data/scenes/empty.json"});
  ItemInventory* inventory = MakeCarrier();
  engine::Object::DontDestroyOnLoad(carrier_);
  auto* stray = weapon_test_rig::Box("Stray", {10, 0.5f, 10}, {1, 1, 1});
  EXPECT_EQ(InventoryPickup::InventoryByCollider(carrier_->GetComponent<engine::CharacterController>()), inventory);
  // A collider without an inventory takes up an entry too, which is why the count below is 2.
  EXPECT_EQ(InventoryPickup::InventoryByCollider(stray->GetComponent<engine::Collider>()), nullptr);
  EXPECT_EQ(InventoryPickup::RememberedColliderCount(), 2u);
  engine::SceneManager::LoadScene(0);
  Application::Step();
  EXPECT_EQ(InventoryPickup::RememberedColliderCount(), 1u);
}

TEST_F(InventoryPickupTest, AFallenBodyFreezes05sAfterItComesToRestAndThawsWhenEnabled) {
  MakeCarrier();
  InventoryPickup* pickup = MakePickup(Plain("Key"), 0, [](InventoryPickup& p) {
    // Placed on the far side of the carrier and above the floor, so it falls and settles without
    // being touched.
    p.transform()->SetPosition({-3, 1.5f, 0});
    auto* solid = p.gameObject()->AddComponent<engine::BoxCollider>();
    solid->SetSize({0.5f, 0.5f, 0.5f});
    p.gameObject()->AddComponent<engine::Rigidbody>();
  });
  // The order of the colliders matters below: index 0 is the box made by the helper, index 1 the
  // solid one added in the setup.
  auto* body = pickup->GetComponent<engine::Rigidbody>();
  auto colliders = pickup->GetComponents<engine::Collider>();
  ASSERT_EQ(colliders.size(), 2u);
  Application::Step();
  EXPECT_TRUE(colliders[0]->isTrigger()) << "made a trigger at start";
  float asleep = -1;
  // Notes the first frame in which the body is seen asleep, then goes on until the pickup makes it
  // kinematic. The limit of 600 frames ends the loop if it never rests.
  for (int i = 0; i < 600 && !body->isKinematic(); ++i) {
    Application::Step();
    if (asleep < 0 && body->IsSleeping()) asleep = Time::time();
  }
  ASSERT_GE(asleep, 0);
  EXPECT_NEAR(Time::time(), asleep + 0.5f, 0.041f);
  // The trigger stays on so that a frozen pickup can still be touched. Being kinematic, the body
  // needs no solid collider to hold it up.
  EXPECT_TRUE(colliders[0]->enabled());
  EXPECT_FALSE(colliders[1]->enabled()) << "the solid collider is off";

  pickup->gameObject()->SetActive(false);
  pickup->gameObject()->SetActive(true);
  // Checked without a step in between: enabling the object restores the body and the solid
  // collider at once.
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(colliders[1]->enabled());
}

}  // namespace inventory_pickup_test
