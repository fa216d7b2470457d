/*
 * Checks an inventory that knows items and weapons by name and answers the player's event hub:
 * gifts, requests, ammunition, reloads and weapon switches. SetUp leaves the player inactive so
 * that a test can still change the records; Wake activates it, at which point the inventory sorts
 * the weapons and drops duplicates. From then on the tests send hub events and compare their
 * answers with the record counts, the hub's values and the errors logged.
 */
#include "gameplay/items/NamedItemInventory.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace named_item_inventory_test {

using engine::Application;
using engine::GameObject;
using engine::LogType;
using engine::Time;
using engine::Value;
using gameplay::NamedItemInventory;
using gameplay::NamedItemRecord;
using gameplay::NamedWeaponRecord;
using weapon_test_rig::WeaponRig;
using ::testing::HasSubstr;

Value Args(std::vector<Value> items) { return Value(std::move(items)); }
Value Name(const char* name) { return Value(std::string(name)); }

NamedItemRecord Item(const char* name, int count, int capacity) {
  NamedItemRecord record;
  record.Name = name;
  record.Count = count;
  record.Capacity = capacity;
  return record;
}

// A count of 0, the default, means the weapon is not held, and a clip of 0 means it needs no
// ammunition.
NamedWeaponRecord Weapon(const char* name, const char* ammo, int clip, int count = 0) {
  NamedWeaponRecord record;
  record.Name = name;
  record.AmmoName = ammo;
  record.ClipCapacity = clip;
  record.Count = count;
  return record;
}

// The weapon tests' player with a selector over two held weapons, "bow" and "Axe", and the
// inventory, whose weapon records are given in another order than the selector's.
class NamedItemInventoryTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
    rig_ = WeaponRig::Begin();
    hub_ = rig_.hub;
    auto* arsenal = GameObject::Create("Arsenal");
    arsenal->transform()->SetParent(rig_.player->transform(), false);
    rig_.AddWeapon<gameplay::HeldWeapon>("bow", arsenal);
    rig_.AddWeapon<gameplay::HeldWeapon>("Axe", arsenal)->WeaponType = 2;
    selector_ = rig_.player->AddComponent<gameplay::WeaponSelector>();
    inventory_ = rig_.player->AddComponent<NamedItemInventory>();
    inventory_->Items = {Item("Arrows", 1, 2), Item("Key", 0, 0)};
    // The selector numbers weapons in name order: 1 is Axe and 2 is bow, the reverse of this list.
    inventory_->Weapons = {Weapon("bow", "Arrows", 5), Weapon("Axe", "", 0)};
  }

  void Wake() {
    rig_.player->SetActive(true);
    Application::Step();
  }

  // Tells whether the switch was accepted; the 0.35 s that follow let it complete before the test
  // goes on.
  bool SwitchTo(int number) {
    const bool started = hub_->SetWeapon->TryBeginWithArgument(number);
    Application::StepSeconds(0.35f);
    return started;
  }

  WeaponRig rig_;
  framework::FirstPersonEventHub* hub_ = nullptr;
  gameplay::WeaponSelector* selector_ = nullptr;
  NamedItemInventory* inventory_ = nullptr;
};

TEST_F(NamedItemInventoryTest, GiftsStopAtTheCapacityAndRequestsAtNothing) {
  Wake();
  // 1 + 3 would be 4; the count stops at 2 and the gift still succeeds because something was taken
  // in.
  EXPECT_TRUE(hub_->AddItem->Try(Args({Name("Arrows"), Value(3)})));
  EXPECT_EQ(inventory_->ItemCount("Arrows"), 2) << "1 of 2, given 3";
  // Already full, so nothing can be added and the gift fails.
  EXPECT_FALSE(hub_->AddItem->Try(Args({Name("Arrows")})));
  EXPECT_TRUE(hub_->AddItem->Try(Args({Name("Key")})));
  EXPECT_EQ(inventory_->GetRecord("Key")->Capacity, 1) << "a capacity of 0 is taken as 1";
  EXPECT_FALSE(hub_->AddItem->Try(Args({Name("Key")})));

  // Asks for 5 with 2 held: what there is gets taken, and a request is refused once nothing is
  // left.
  EXPECT_TRUE(hub_->ItemRequest->Try(Args({Name("Arrows"), Value(5)})));
  EXPECT_EQ(inventory_->ItemCount("Arrows"), 0);
  EXPECT_FALSE(hub_->ItemRequest->Try(Args({Name("Arrows")})));
  EXPECT_EQ(log.lines().size(), 0u) << "refusals by count write nothing";

  EXPECT_FALSE(hub_->AddItem->Try(Args({Name("Sword")})));
  EXPECT_FALSE(inventory_->HasItem("Sword"));
  EXPECT_EQ(inventory_->ItemCount("Sword"), 0);
  ASSERT_EQ(log.ErrorCount(), 1) << "only the gift names what is missing";
  EXPECT_THAT(log.Texts(LogType::Error)[0], HasSubstr("no item record is named 'Sword'"));
}

TEST_F(NamedItemInventoryTest, ArgumentListsOfOtherTypesAreOneErrorAndARefusal) {
  Wake();
  // In turn: a bare name, an empty list, a number in place of the name, a fractional count, and
  // one argument too many.
  const Value bad[] = {Name("Arrows"), Args({}), Args({Value(3)}), Args({Name("Arrows"), Value(2.5f)}),
                       Args({Name("Arrows"), Value(1), Value(1)})};
  for (const Value& args : bad) {
    log.Clear();
    EXPECT_FALSE(hub_->AddItem->Try(args));
    EXPECT_FALSE(hub_->ItemRequest->Try(args));
    EXPECT_FALSE(hub_->AddUnits->Try(args));
    // One error from each of the three events, since the log is cleared for every list.
    EXPECT_EQ(log.ErrorCount(), 3);
  }
  EXPECT_EQ(inventory_->ItemCount("Arrows"), 1);
}

TEST_F(NamedItemInventoryTest, AWeaponIsChosenOnlyWhileItsItemIsHeldInNameOrder) {
  Wake();
  ASSERT_EQ(inventory_->Weapons[0].Name, "Axe") << "sorted whatever the case";
  EXPECT_FALSE(SwitchTo(2)) << "no bow held";
  EXPECT_FALSE(SwitchTo(3));
  // GetRecord finds weapon records too, so a count of 1 here makes the bow held.
  inventory_->GetRecord("bow")->Count = 1;
  EXPECT_TRUE(SwitchTo(2));
  EXPECT_EQ(selector_->CurrentWeaponIndex(), 2);
  EXPECT_TRUE(SwitchTo(0)) << "no weapon is always allowed";
  EXPECT_THAT(inventory_->OwnedWeapons(), ::testing::ElementsAre(inventory_->GetWeaponRecord("bow")));
}

TEST_F(NamedItemInventoryTest, TheCurrentWeaponFollowsTheSelectorAndSpendsItsRounds) {
  // Still in the order given, so index 0 is the bow; Wake sorts the list and makes index 0 the
  // Axe.
  inventory_->Weapons[0].Count = 1;
  inventory_->Weapons[1].Count = 1;
  Wake();
  EXPECT_FALSE(hub_->DepleteAmmo->Try()) << "no weapon yet";
  ASSERT_TRUE(SwitchTo(2));
  ASSERT_NE(inventory_->SelectedWeapon(), nullptr);
  EXPECT_EQ(inventory_->SelectedWeapon()->Name, "bow");
  EXPECT_EQ(hub_->CurrentWeaponClipType->Get(), "Arrows");

  EXPECT_TRUE(hub_->AddUnits->Try(Args({Name("bow"), Value(3)})));
  // 3 + 5 goes past the clip of 5, and the surplus is dropped without a refusal.
  EXPECT_TRUE(hub_->AddUnits->Try(Args({Name("bow"), Value(5)})));
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 5) << "at most the clip";
  EXPECT_TRUE(hub_->DepleteAmmo->Try());
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 4);
  hub_->CurrentWeaponAmmoCount->Set(0);
  EXPECT_FALSE(hub_->DepleteAmmo->Try()) << "dry";

  // One spare unit fills the clip.
  EXPECT_EQ(hub_->CurrentWeaponClipCount->Get(), 1);
  EXPECT_TRUE(hub_->RefillCurrentWeapon->Try());
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 5);
  EXPECT_EQ(hub_->CurrentWeaponClipCount->Get(), 0);
  EXPECT_FALSE(hub_->RefillCurrentWeapon->Try()) << "full";
  hub_->CurrentWeaponAmmoCount->Set(0);
  EXPECT_FALSE(hub_->RefillCurrentWeapon->Try()) << "no spare left";
  EXPECT_TRUE(hub_->AddUnits->Try(Args({Name("bow")}))) << "a name alone fills the clip";
  EXPECT_EQ(hub_->CurrentWeaponAmmoCount->Get(), 5);

  ASSERT_TRUE(SwitchTo(1));
  EXPECT_EQ(inventory_->SelectedWeapon()->Name, "Axe");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(hub_->DepleteAmmo->Try()) << "a clip of 0 always fires";
  ASSERT_TRUE(SwitchTo(0));
  // A long wait, so a delayed clearing of the selected weapon would show.
  Application::StepSeconds(5.5f);
  EXPECT_EQ(inventory_->SelectedWeapon()->Name, "Axe") << "putting it away names none";
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(NamedItemInventoryTest, ALaterDuplicateWinsAndResetsEmptyWhatTheySayTo) {
  // The list now holds Arrows twice, at 1 of 2 and at 7 of 9.
  inventory_->Items.push_back(Item("Arrows", 7, 9));
  inventory_->Items.push_back(Item("Map", 1, 1));
  inventory_->Items.back().ClearOnReset = false;
  Wake();
  EXPECT_EQ(inventory_->ItemCount("Arrows"), 7);
  EXPECT_EQ(inventory_->Items.size(), 3u) << "the earlier duplicate leaves the list";
  // A name that belongs to a plain item gets an error of its own, different from that for an
  // unknown name.
  EXPECT_EQ(inventory_->GetWeaponRecord("Key"), nullptr);
  EXPECT_EQ(inventory_->GetWeaponRecord(""), nullptr);
  EXPECT_EQ(inventory_->GetWeaponRecord("Sling"), nullptr);
  EXPECT_THAT(log.Texts(LogType::Error), ::testing::ElementsAre(HasSubstr("'Key' is not a weapon"),
                                                               HasSubstr("no weapon record is named 'Sling'")));
  // Empties the records whose ClearOnReset is set; the map opted out above and keeps its 1.
  inventory_->ResetCounts();
  EXPECT_EQ(inventory_->ItemCount("Arrows"), 0);
  EXPECT_EQ(inventory_->ItemCount("Map"), 1);
}

}  // namespace named_item_inventory_test
