/*
 * Checks an inventory whose items are definitions rather than names, together with the selector
 * and hub that share its player: which arrivals are wielded, which weapons may be, how ammunition
 * is spent and reloaded, and what happens when an item goes away. A gift or request goes through
 * the hub to the inventory, which may answer by starting a weapon switch. Switches and delayed
 * reloads take simulated time, so tests call Settle or step frames before reading the current
 * weapon.
 */
#include "gameplay/items/PlayerItemInventory.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/ItemKinds.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace player_item_inventory_test {

using engine::Application;
using engine::GameObject;
using engine::LogType;
using engine::Time;
using engine::Value;
using gameplay::HeldWeapon;
using gameplay::ItemDefinition;
using gameplay::PlayerItemInventory;
using gameplay::UnitDefinition;
using gameplay::UnitHolderDefinition;
using gameplay::UnitHolderRecord;
using gameplay::WeaponSelector;
using item_test_kinds::Holder;
using item_test_kinds::Plain;
using item_test_kinds::Unit;
using weapon_test_rig::WeaponRig;
using ::testing::HasSubstr;

// Notes when the player asks for an automatic reload, which nobody else answers here.
class ReloadProbe : public engine::Behaviour {
  LANTERN_OBJECT(ReloadProbe, engine::Behaviour)
  std::vector<float> asked;
  void OnEnable() override { GetComponent<framework::EventHub>()->AttachListener(this); }
  // Answers true and notes the time of each ask, so tests can tell an immediate ask from a delayed
  // one. It reloads nothing itself; a test that wants rounds calls RefillCurrentWeapon.
  bool OnAttempt_AutoReload() {
    asked.push_back(Time::time());
    return true;
  }
};
LANTERN_REGISTER(ReloadProbe) { LANTERN_CALLABLE(OnAttempt_AutoReload); }

Value List(std::vector<Value> items) { return Value(std::move(items)); }

// The player of the weapon tests with the selector and the inventory on its root and three weapons
// under "Arsenal", numbered in name order: 1 Knife (type 2, a holder of 3 edges), 2 Pistol (a
// holder of 8 bullets), 3 Rifle (no ItemIdentity). One frame has run: the player is unarmed.
class PlayerItemInventoryTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    bullet_ = Unit("Bullet");
    pistolKind_ = Holder("Pistol", bullet_, 8);
    knifeKind_ = Holder("Knife", Unit("Edge"), 3);
  }

  template <typename Inventory = PlayerItemInventory>
  Inventory* MakePlayer() {
    // Everything is added before the player is activated, so it wakes fully configured. The
    // template argument swaps in a class derived from PlayerItemInventory; the fixture keeps it as
    // the base type.
    rig_ = WeaponRig::Begin();
    hub_ = rig_.hub;
    reloads_ = rig_.player->AddComponent<ReloadProbe>();
    auto* arsenal = GameObject::Create("Arsenal");
    arsenal->transform()->SetParent(rig_.player->transform(), false);
    AddWeapon("Knife", arsenal, knifeKind_, HeldWeapon::kUninterruptingType);
    AddWeapon("Pistol", arsenal, pistolKind_, 1);
    AddWeapon("Rifle", arsenal, nullptr, 1);
    selector_ = rig_.player->AddComponent<WeaponSelector>();
    auto* inventory = rig_.player->AddComponent<Inventory>();
    inventory_ = inventory;
    rig_.player->SetActive(true);
    Application::Step();
    return inventory;
  }

  void AddWeapon(const std::string& name, GameObject* parent, ItemDefinition* kind, int type) {
    auto* weapon = rig_.AddWeapon<HeldWeapon>(name, parent);
    weapon->WeaponType = type;
    // Leaves the weapon without an ItemIdentity, which is how Rifle becomes one that can't be
    // wielded.
    if (kind == nullptr) return;
    auto* identity = weapon->gameObject()->AddComponent<gameplay::ItemIdentity>();
    identity->Definition = kind;
  }

  bool Give(ItemDefinition* kind, int count = 1) { return hub_->AddItem->Try(List({Value(kind), Value(count)})); }
  // Waits out a switch and the pause after it.
  static void Settle() { Application::StepSeconds(0.35f); }
  int Current() const { return selector_->CurrentWeaponIndex(); }
  UnitHolderRecord* HolderOf(ItemDefinition* kind) {
    // Null when the kind has no record or the record is not a unit holder; callers use the result
    // directly, so the kind must be held by then.
    return dynamic_cast<UnitHolderRecord*>(inventory_->FindRecord(kind).get());
  }

  WeaponRig rig_;
  framework::FirstPersonEventHub* hub_ = nullptr;
  ReloadProbe* reloads_ = nullptr;
  WeaponSelector* selector_ = nullptr;
  PlayerItemInventory* inventory_ = nullptr;
  UnitDefinition* bullet_ = nullptr;
  UnitHolderDefinition* pistolKind_ = nullptr;
  UnitHolderDefinition* knifeKind_ = nullptr;
};

TEST_F(PlayerItemInventoryTest, AFirstArrivalWieldsASecondOnlyWhenUnarmedOrOutOfAmmunition) {
  MakePlayer();
  ASSERT_EQ(Current(), 0);
  ASSERT_TRUE(Give(knifeKind_));
  Settle();
  EXPECT_EQ(Current(), 1) << "the knife's first arrival";
  ASSERT_TRUE(Give(pistolKind_));
  Settle();
  EXPECT_EQ(Current(), 2) << "the pistol's first arrival, though armed";
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 8);

  ASSERT_TRUE(Give(knifeKind_));
  Settle();
  EXPECT_EQ(Current(), 2) << "armed with a loaded pistol";
  // Emptied by hand: a repeated kind is wielded when the weapon in hand has no ammunition.
  HolderOf(pistolKind_)->Count = 0;
  ASSERT_TRUE(Give(knifeKind_));
  Settle();
  EXPECT_EQ(Current(), 1) << "the pistol was out of ammunition";

  ASSERT_TRUE(hub_->SetWeapon->TryBeginWithArgument(0));
  Settle();
  ASSERT_TRUE(Give(pistolKind_));
  Settle();
  EXPECT_EQ(Current(), 2) << "unarmed";
  // Pistols came with the second and fifth gifts, knives with the first, third and fourth;
  // switching used none up.
  EXPECT_EQ(inventory_->CountItems(pistolKind_), 2);
  EXPECT_EQ(inventory_->CountItems(knifeKind_), 3);
}

TEST_F(PlayerItemInventoryTest, AfterAResetEachKindsNextArrivalIsItsFirst) {
  PlayerItemInventory* inventory = MakePlayer();
  // The reset then forgets which kinds have arrived but leaves the items, so the two effects can
  // be told apart.
  inventory->ResetOptions.RestoreContent = false;
  Give(knifeKind_);
  Settle();
  Give(pistolKind_);
  Settle();
  hub_->SetWeapon->TryBeginWithArgument(1);
  Settle();
  ASSERT_EQ(Current(), 1);
  // A second pistol, with the knife in hand: neither a first arrival nor a case of being out of
  // ammunition, so no switch follows.
  Give(pistolKind_);
  Settle();
  ASSERT_EQ(Current(), 1) << "the knife of type 2 is never out of ammunition";

  inventory->RestoreStartContent();
  EXPECT_TRUE(inventory->KindsSeen().empty());
  EXPECT_EQ(inventory->CountItems(pistolKind_), 2) << "the content is kept";
  // The third pistol counts as a first arrival again, because the reset cleared the kinds seen,
  // and is wielded over the knife.
  Give(pistolKind_);
  Settle();
  EXPECT_EQ(Current(), 2);
}

TEST_F(PlayerItemInventoryTest, OnlyIdentifiedWeaponsWhoseItemIsHeldCanBeWieldedAndNoneAlways) {
  MakePlayer();
  Give(knifeKind_);
  Settle();
  ASSERT_EQ(Current(), 1);
  EXPECT_FALSE(hub_->SetWeapon->TryBeginWithArgument(2)) << "the pistol is not held";
  EXPECT_EQ(log.Count(LogType::Warning), 0);
  // Refused like the pistol but with a warning, since a weapon without an ItemIdentity can't be
  // matched to a held item.
  EXPECT_FALSE(hub_->SetWeapon->TryBeginWithArgument(3));
  ASSERT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_THAT(log.Texts(LogType::Warning)[0], HasSubstr("'Rifle' has no ItemIdentity"));
  EXPECT_TRUE(hub_->SetWeapon->TryBeginWithArgument(0));
  Settle();
  EXPECT_EQ(Current(), 0);
}

TEST_F(PlayerItemInventoryTest, AmmunitionForAnEmptyWeaponReloadsAtOnceAndTheLastShot03sLater) {
  MakePlayer();
  Give(pistolKind_);
  // Long enough for the arrival, the switch and any reload asked for on the way, which clearing
  // the probe then discards.
  Application::StepSeconds(1);
  ASSERT_EQ(Current(), 2);
  reloads_->asked.clear();

  // One round left, so the next shot is the last and schedules an ask 0.3 s later. The dry attempt
  // after it schedules another in the same frame, hence two asks at about the same time.
  HolderOf(pistolKind_)->Count = 1;
  EXPECT_TRUE(hub_->DepleteAmmo->Try());
  const float shot = Time::time();
  EXPECT_FALSE(hub_->DepleteAmmo->Try()) << "dry, which asks again";
  Application::StepSeconds(0.5f);
  ASSERT_EQ(reloads_->asked.size(), 2u);
  EXPECT_NEAR(reloads_->asked[0], shot + 0.3f, 0.021f);
  EXPECT_NEAR(reloads_->asked[1], shot + 0.3f, 0.021f);

  EXPECT_TRUE(Give(bullet_, 5));
  ASSERT_EQ(reloads_->asked.size(), 3u);
  EXPECT_FLOAT_EQ(reloads_->asked[2], Time::time()) << "at once";
  EXPECT_TRUE(hub_->RefillCurrentWeapon->Try());
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 5);
  EXPECT_EQ(hub_->CurrentWeaponClipCount->Get(), 0);
}

TEST_F(PlayerItemInventoryTest, TheHubReadsTheCurrentWeaponsCountsAndCountsItemsByName) {
  MakePlayer();
  Give(pistolKind_);
  Give(bullet_, 12);
  Settle();
  ASSERT_EQ(Current(), 2);
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 8);
  EXPECT_EQ(hub_->CurrentWeaponMaxAmmoCount->Get(), 8);
  EXPECT_EQ(hub_->CurrentWeaponClipCount->Get(), 12);
  EXPECT_EQ(hub_->CurrentWeaponClipType->Get(), "Bullet");
  EXPECT_TRUE(hub_->DepleteAmmo->Try());
  // Writing the count adds to the holder: 7 left after the shot plus 5 is 12, held at 8.
  hub_->CurrentWeaponAmmoCount->Set(5);
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 8) << "added within the capacity";
  EXPECT_EQ(hub_->ItemCountByName->Send("Bullet"), 12);
  EXPECT_EQ(hub_->ItemCountByName->Send("Pistol"), 1);
  EXPECT_EQ(hub_->ItemCountByName->Send("Sword"), 0);
  EXPECT_TRUE(hub_->ItemRequest->Try(List({Value(bullet_), Value(5)})));
  EXPECT_EQ(hub_->ItemCountByName->Send("Bullet"), 7);
}

TEST_F(PlayerItemInventoryTest, GiftsAndRequestsTakeAListLedByTheItem) {
  MakePlayer();
  // A well-formed list led by a text is refused quietly, while the malformed ones below log an
  // error as well.
  EXPECT_FALSE(hub_->AddItem->Try(List({Value(std::string("Pistol")), Value(1)}))) << "a text is no item";
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_TRUE(hub_->AddItem->Try(List({Value(engine::Ref<ItemDefinition>(bullet_))}))) << "one, by default";
  EXPECT_EQ(inventory_->CountUnits(bullet_), 1);
  // An item outside a list, an empty list, and a count given as text.
  for (const Value& bad : {Value(bullet_), List({}), List({Value(bullet_), Value(std::string("3"))})}) {
    log.Clear();
    EXPECT_FALSE(hub_->AddItem->Try(bad));
    EXPECT_FALSE(hub_->ItemRequest->Try(bad));
    EXPECT_EQ(log.ErrorCount(), 2) << "a usage error each";
  }
  EXPECT_EQ(inventory_->CountUnits(bullet_), 1);
}

TEST_F(PlayerItemInventoryTest, RemovingTheCurrentWeaponsItemPutsItAwayAndTriesTheNext035sLater) {
  MakePlayer();
  Give(knifeKind_);
  Settle();
  Give(pistolKind_);
  Settle();
  ASSERT_EQ(Current(), 2);
  HeldWeapon* pistol = selector_->SelectedWeapon();

  ASSERT_TRUE(hub_->ItemRequest->Try(List({Value(pistolKind_)})));
  // The timeline from here: put away at once, still unarmed at 0.2 s, the knife tried at 0.35 s
  // and in hand about 0.1 s later, near 0.45 s. The wait below gives up after 1 s.
  const float removed = Time::time();
  EXPECT_TRUE(hub_->SetWeapon->IsRunning());
  EXPECT_FALSE(pistol->Wielded()) << "put away at once";
  Application::StepSeconds(0.2f);
  EXPECT_EQ(Current(), 0);
  while (Current() != 1 && Time::time() < removed + 1) Application::Step();
  // Each timer fires on the scheduler's first visit after it is due.
  EXPECT_NEAR(Time::time(), removed + 0.35f + 0.1f, 0.041f) << "the next weapon held, then its switch";
  Application::StepSeconds(1);
  EXPECT_EQ(Current(), 1) << "the check finds the knife held";

  // A recount checks too: an identity of an id the player does not hold is put away.
  selector_->SelectedWeapon()->GetComponent<gameplay::ItemIdentity>()->Id = 5;
  inventory_->RecalculateUsedSpace();
  Settle();
  EXPECT_EQ(Current(), 0);
}

TEST_F(PlayerItemInventoryTest, AWeaponOfType2SpendsNothingButInTheVariant) {
  struct Case {
    bool variant;
    int left;
  };
  // The knife's holder starts with 3: the plain inventory leaves 3 after a shot, the variant 3 - 1
  // = 2.
  for (const Case c : {Case{false, 3}, Case{true, 2}}) {
    SCOPED_TRACE(c.variant);
    log.Clear();
    if (c.variant)
      MakePlayer<gameplay::PlayerItemInventoryVariant>();
    else
      MakePlayer();
    EXPECT_EQ(log.Count(LogType::Warning), c.variant ? 1 : 0) << "the variant says so when it wakes";
    Give(knifeKind_);
    Settle();
    ASSERT_EQ(Current(), 1);
    EXPECT_TRUE(hub_->DepleteAmmo->Try());
    EXPECT_EQ(HolderOf(knifeKind_)->Count, c.left);
    rig_.player->SetActive(false);
  }
}

TEST_F(PlayerItemInventoryTest, AThrownWeaponIsWieldedOnlyWithSomethingToThrow) {
  UnitDefinition* stone = Unit("Stone");
  UnitHolderDefinition* sling = Holder("Sling", stone, 1);
  // Set up by hand because this player needs a sling as its one weapon and its arrival options
  // changed before it wakes.
  rig_ = WeaponRig::Begin();
  hub_ = rig_.hub;
  auto* arsenal = GameObject::Create("Arsenal");
  arsenal->transform()->SetParent(rig_.player->transform(), false);
  AddWeapon("Sling", arsenal, sling, PlayerItemInventory::kThrownType);
  selector_ = rig_.player->AddComponent<WeaponSelector>();
  inventory_ = rig_.player->AddComponent<PlayerItemInventory>();
  // With these three off an arrival starts no switch, so the sling is taken up by the explicit
  // tries below.
  inventory_->WieldOnArrival.OnlyFirstArrival = false;
  inventory_->WieldOnArrival.WhenUnarmed = false;
  inventory_->WieldOnArrival.WhenNew = false;
  rig_.player->SetActive(true);
  Application::Step();

  ASSERT_TRUE(inventory_->TryAddUnitHolder(sling, 0, 0));
  EXPECT_FALSE(hub_->SetWeapon->TryBeginWithArgument(1)) << "empty, and no stones to load";
  inventory_->TryAddUnits(stone, 2);
  EXPECT_TRUE(hub_->SetWeapon->TryBeginWithArgument(1)) << "loaded as it is taken up";
  EXPECT_EQ(HolderOf(sling)->Count, 1);
  EXPECT_EQ(inventory_->CountUnits(stone), 1);
  Settle();
  // The first throw empties the sling, the second loads and throws the last stone, and the third
  // finds nothing: two stones, two throws.
  EXPECT_TRUE(hub_->DepleteAmmo->Try());
  EXPECT_TRUE(hub_->DepleteAmmo->Try()) << "reloaded from the stock before the throw";
  EXPECT_FALSE(hub_->DepleteAmmo->Try());
}

TEST_F(PlayerItemInventoryTest, FindingTheWeaponOfARecordWritesALinePerWeaponExamined) {
  MakePlayer();
  Give(pistolKind_);
  Settle();
  log.Clear();
  const gameplay::ItemRecordPtr record = inventory_->FindRecord(pistolKind_);
  // The search goes through the selector's list, which counts from 0 while SetWeapon counts from
  // 1, and stops at the pistol, so the rifle gets no line.
  EXPECT_EQ(inventory_->GetWeaponForRecord(record), selector_->Weapons()[1].get());
  EXPECT_THAT(log.Texts(LogType::Log), ::testing::ElementsAre(HasSubstr("weapon 0 holds no item"),
                                                              HasSubstr("weapon 1 holds Pistol")));
  // A second search for the same record gives null and an error, so a caller has to keep the first
  // result.
  EXPECT_EQ(inventory_->GetWeaponForRecord(record), nullptr) << "remembered already";
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace player_item_inventory_test
