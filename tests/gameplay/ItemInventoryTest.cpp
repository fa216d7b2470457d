/*
 * Pins down how ItemInventory admits, counts, finds, reloads and restores what it holds. It keeps
 * plain items, unit holders and loose unit stocks apart, and the tests follow units between holder
 * and stock. Two limits are checked: caps for a kind, and a space figure that is booked on the way
 * and can be recounted from the content. MakeInventory builds the inventory, and the fixture's
 * pointers follow the latest one made. Many tests also check the log, because an ordinary refusal
 * is silent while misuse writes a warning or an error.
 */
#include "gameplay/items/ItemInventory.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/ItemKinds.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

namespace item_inventory_test {

using engine::GameObject;
using engine::LogType;
using gameplay::ItemDefinition;
using gameplay::ItemInventory;
using gameplay::UnitDefinition;
using gameplay::UnitHolderDefinition;
using gameplay::UnitHolderRecord;
using item_test_kinds::Holder;
using item_test_kinds::Plain;
using item_test_kinds::Unit;
using ::testing::HasSubstr;

// A chest with an inventory; `before` sets it up before it wakes.
class ItemInventoryTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // One bullet takes 1 space, so counts of units and amounts of space can be compared directly
    // in the tests below.
    bullet_ = Unit("Bullet", 1);
    pistol_ = Holder("Pistol", bullet_, 10);
  }

  // The chest is inactive while before runs, so limits and content set there are in place when the
  // inventory wakes. Each call makes a new chest and points inventory_ at it, and HolderOf then
  // looks in that one.
  ItemInventory* MakeInventory(const std::function<void(ItemInventory&)>& before = {}) {
    chest_ = GameObject::Create("Chest");
    chest_->SetActive(false);
    inventory_ = chest_->AddComponent<ItemInventory>();
    if (before) before(*inventory_);
    chest_->SetActive(true);
    engine::Application::Step();  // its Start
    return inventory_;
  }

  // Gives null both when the kind is not held and when the record found is not a holder.
  UnitHolderRecord* HolderOf(ItemDefinition* kind) {
    return dynamic_cast<UnitHolderRecord*>(inventory_->FindRecord(kind).get());
  }

  GameObject* chest_ = nullptr;
  ItemInventory* inventory_ = nullptr;
  UnitDefinition* bullet_ = nullptr;
  UnitHolderDefinition* pistol_ = nullptr;
};

// With 95 of the default 100 used, a crate of 5 reaches 100 and is taken, while 5.1 would reach
// 100.1 and is refused. A refusal must leave the booked space as it was.
TEST_F(ItemInventoryTest, TheSpaceLimitTakesAnExactFitAndNothingMore) {
  struct Case {
    float space;
    bool taken;
  };
  for (const Case& c : {Case{5, true}, Case{5.1f, false}}) {
    SCOPED_TRACE(c.space);
    ItemInventory* inventory = MakeInventory([](ItemInventory& i) { i.SpaceLimitEnabled = true; });
    // Sets the booked figure directly; no items stand behind it.
    inventory->SetUsedSpace(95);
    EXPECT_EQ(inventory->TryAddItem(Plain("Crate", c.space), 0), c.taken);
    EXPECT_FLOAT_EQ(inventory->GetUsedSpace(), c.taken ? 100 : 95);
    EXPECT_FLOAT_EQ(inventory->GetRemainingSpace(), c.taken ? 0 : 5);
  }
  EXPECT_EQ(log.lines().size(), 0u) << "refusals by space write nothing";
}

TEST_F(ItemInventoryTest, CapsRefuseBeyondTheCapAndUnlistedKindsWhenSetTo) {
  ItemDefinition* key = Plain("Key");
  ItemDefinition* map = Plain("Map");
  ItemInventory* inventory = MakeInventory([&](ItemInventory& i) {
    i.KindCapsEnabled = true;
    i.Caps.push_back({key, 2});
    // A listed cap of 0 shuts the kind out, unlike -1, which means no cap.
    i.Caps.push_back({bullet_, 0});
  });
  EXPECT_TRUE(inventory->TryAddItem(key, 0));
  EXPECT_TRUE(inventory->TryAddItem(key, 0));
  EXPECT_FALSE(inventory->TryAddItem(key, 0)) << "a third beyond the cap of 2";
  EXPECT_EQ(inventory->CountItems(key), 2);
  EXPECT_TRUE(inventory->TryAddItem(map, 0)) << "unlisted kinds have no cap";
  // From here on, a kind missing from the list counts as having cap 0. The bullets refused below
  // are listed and would be refused either way.
  inventory->CapUnlistedKinds = true;
  EXPECT_FALSE(inventory->TryAddItem(Plain("Coin"), 0)) << "now they have cap 0";
  EXPECT_FALSE(inventory->TryAddUnits(bullet_, 5)) << "a unit cap of 0 refuses units";
  EXPECT_EQ(inventory->CountUnits(bullet_), 0);
  EXPECT_EQ(log.lines().size(), 0u);
}

// A call for units may succeed in part: 5 of the 7 bullets fit between 25 and 30, and the result
// is still true. Callers that need the number have to count the units afterwards.
TEST_F(ItemInventoryTest, UnitsCutToTheSpaceLeftBookNoSpaceUntilARecount) {
  ItemInventory* inventory = MakeInventory([](ItemInventory& i) {
    i.SpaceLimitEnabled = true;
    i.Capacity = 30;
  });
  inventory->SetUsedSpace(25);
  EXPECT_TRUE(inventory->TryAddUnits(bullet_, 7));
  EXPECT_EQ(inventory->CountUnits(bullet_), 5);
  EXPECT_FLOAT_EQ(inventory->GetUsedSpace(), 25) << "loose units are not booked as they arrive";
  // The recount replaces the figure by the space of the content, here 5 bullets of 1 each; the 25
  // set by hand vanishes.
  inventory->RecalculateUsedSpace();
  EXPECT_FLOAT_EQ(inventory->GetUsedSpace(), 5) << "the recount knows only what is held";
}

// TryAddItem recognises a holder kind and stores the record among the holders, not in Items. It
// comes with a full load, here 10.
TEST_F(ItemInventoryTest, AHolderKindGivenAsAnItemArrivesLoadedAndItsLastUnitCanRemoveIt) {
  pistol_->RemoveWhenEmpty = true;
  ItemInventory* inventory = MakeInventory();
  ASSERT_TRUE(inventory->TryAddItem(pistol_, 0));
  UnitHolderRecord* holder = HolderOf(pistol_);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Count, 10);
  EXPECT_EQ(inventory->GetUnitHolderRecords().size(), 1u);
  EXPECT_TRUE(inventory->Items.empty());

  // Leaves one unit, so that the next use empties the holder and RemoveWhenEmpty takes effect.
  holder->Count = 1;
  EXPECT_TRUE(inventory->TryUseUnits(pistol_, 0, 1));
  EXPECT_EQ(inventory->FindRecord(pistol_), nullptr) << "removed with its last unit";
  // With the holder gone there is nothing to take units from, so the same call now fails.
  EXPECT_FALSE(inventory->TryUseUnits(pistol_, 0, 1));

  // A capacity of -1 gives no number that could count as full, hence the start at 0.
  UnitHolderDefinition* endless = Holder("Sling", bullet_, -1);
  ASSERT_TRUE(inventory->TryAddItem(endless, 0));
  EXPECT_EQ(HolderOf(endless)->Count, 0) << "a holder without limit arrives empty";
}

// A reload moves the smaller of the free room and the stock. With capacity 10 and 3 loaded there
// is room for 7: a stock of 20 drops to 13, while a stock of 4 is used up and leaves the holder at
// 7. When nothing can move, the result is false and both counts stay.
TEST_F(ItemInventoryTest, AReloadLoadsWhatTheStockHasRoomAndUnitsFor) {
  struct Case {
    const char* what;
    int capacity;
    int loaded;
    int stock;
    bool result;
    int loadedAfter;
    int stockAfter;
  };
  const Case cases[] = {
      {"a full load from a large stock", 10, 3, 20, true, 10, 13},
      {"what a small stock has", 10, 3, 4, true, 7, 0},
      {"a full holder", 10, 10, 20, false, 10, 20},
      {"an empty stock", 10, 3, 0, false, 3, 0},
      {"a holder without limit takes the whole stock", -1, 3, 20, true, 23, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The capacity is set on the shared kind before the inventory is made, because a holder reads
    // its limit from its kind.
    pistol_->Capacity = c.capacity;
    ItemInventory* inventory = MakeInventory();
    ASSERT_TRUE(inventory->TryAddUnitHolder(pistol_, c.loaded, 0));
    // Sets the stock to the exact number, so the case does not depend on how adding units would
    // limit it.
    inventory->ForceUnitCount(bullet_, c.stock);
    EXPECT_EQ(inventory->TryRefill(pistol_, 0), c.result);
    EXPECT_EQ(HolderOf(pistol_)->Count, c.loadedAfter);
    EXPECT_EQ(inventory->CountUnits(bullet_), c.stockAfter);
  }
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(ItemInventoryTest, AReloadBooksTheLoadedUnitsAndReturnsTheRestWholeAtTheSpaceLimit) {
  // Holders and their units take space; the stock's units were counted by the last recount.
  ItemInventory* inventory = MakeInventory([](ItemInventory& i) {
    i.SpaceLimitEnabled = true;
    i.Capacity = 30;
  });
  // The pistol itself takes no space here, so its 3 units and the 27 loose ones make exactly 30,
  // the whole capacity.
  ASSERT_TRUE(inventory->TryAddUnitHolder(pistol_, 3, 0));
  ASSERT_TRUE(inventory->TryAddUnits(bullet_, 27));
  inventory->RecalculateUsedSpace();
  ASSERT_FLOAT_EQ(inventory->GetUsedSpace(), 30);
  // A full inventory does not block the reload: 7 units move from the stock to the holder, 27 - 7
  // = 20 stay loose, and the total of 30 units is unchanged.
  EXPECT_TRUE(inventory->TryRefill(pistol_, 0));
  EXPECT_EQ(HolderOf(pistol_)->Count, 10);
  EXPECT_EQ(inventory->CountUnits(bullet_), 20) << "the 3 units that did not fit went back, none lost";
  EXPECT_FLOAT_EQ(inventory->GetUsedSpace(), 37) << "the 7 loaded units are booked a second time";
  // The recount sees 10 loaded and 20 loose units and brings the figure back to 30.
  inventory->RecalculateUsedSpace();
  EXPECT_FLOAT_EQ(inventory->GetUsedSpace(), 30);
}

// Three ways to have no proper holder: a kind that is not held, a loose stock, and a record that
// was never added to the inventory. Each must return false and write one warning.
TEST_F(ItemInventoryTest, ReloadingWhatIsNoHolderOfThisInventoryIsAWarning) {
  ItemInventory* inventory = MakeInventory();
  EXPECT_FALSE(inventory->TryRefill(pistol_, 0));
  EXPECT_FALSE(inventory->TryRefillRecord(inventory->GetUnitStock(bullet_)));
  // Given this inventory at construction and the id -1, but not stored in it; that alone does not
  // make it a holder to reload.
  UnitHolderRecord marked(pistol_, -1, inventory);
  EXPECT_FALSE(inventory->TryRefillRecord(&marked));
  EXPECT_EQ(log.Count(LogType::Warning), 3);
  EXPECT_THAT(log.Texts(LogType::Warning)[0], HasSubstr("can't load a holder"));
}

// The last argument of SetCap decides whether content above the cap is removed now. Without it the
// surplus stays, but nothing more is let in.
TEST_F(ItemInventoryTest, CapsSetLaterTakeAwayWhatIsAboveThem) {
  ItemDefinition* key = Plain("Key");
  ItemInventory* inventory = MakeInventory();
  inventory->TryAddItems(key, 3);
  inventory->SetCap(key, -1, true);
  EXPECT_EQ(inventory->CountItems(key), 3) << "no cap removes nothing";
  inventory->SetCap(key, 1, true);
  EXPECT_EQ(inventory->CountItems(key), 1);
  EXPECT_FALSE(inventory->KindCapsEnabled) << "setting a cap does not switch caps on";

  inventory->TryAddUnits(bullet_, 40);
  inventory->SetCap(bullet_, 25, false);
  EXPECT_EQ(inventory->CountUnits(bullet_), 40) << "the stock is capped, not cut";
  // KindCapsEnabled is still off, so this refusal comes from the capacity put on the stock itself.
  EXPECT_FALSE(inventory->TryAddUnits(bullet_, 1));
  // The same cap again, now with removal: 15 of the 40 bullets go.
  inventory->SetCap(bullet_, 25, true);
  EXPECT_EQ(inventory->CountUnits(bullet_), 25);
}

// Three crates of 60 need 180 space and exceed the cap of 1, yet all of them arrive.
TEST_F(ItemInventoryTest, ForcingACountIgnoresCapsAndSpace) {
  ItemDefinition* crate = Plain("Crate", 60);
  ItemInventory* inventory = MakeInventory([&](ItemInventory& i) {
    i.KindCapsEnabled = true;
    i.SpaceLimitEnabled = true;
    i.Caps.push_back({crate, 1});
  });
  inventory->ForceItemCount(crate, 3);
  EXPECT_EQ(inventory->CountItems(crate), 3) << "from none: above cap and space";
  inventory->ForceItemCount(crate, 5);
  // The second call works downwards, from 5 to 3, so both directions are covered.
  inventory->ForceItemCount(crate, 3);
  EXPECT_EQ(inventory->CountItems(crate), 3) << "from 5";
  // Forcing must leave both limits switched on, or later additions would go unchecked.
  EXPECT_TRUE(inventory->KindCapsEnabled);
  EXPECT_TRUE(inventory->SpaceLimitEnabled);
  // Bullets have no item records; both the forced count and CountItems go to the loose stock for
  // them.
  inventory->ForceItemCount(bullet_, 12);
  EXPECT_EQ(inventory->CountItems(bullet_), 12) << "a unit kind sets its stock";
  EXPECT_TRUE(inventory->LastSetResult);
}

// Two keys differ by id alone: 0 and 7. A lookup without an id gives the first key, and a lookup
// with one needs both kind and id to match.
TEST_F(ItemInventoryTest, LookupsFindKindsIdsAndAssetNames) {
  ItemDefinition* key = Plain("Key");
  key->ShownName = "Brass key";
  ItemInventory* inventory = MakeInventory();
  inventory->TryAddItem(key, 0);
  inventory->TryAddItem(key, 7);
  // In this call the units come before the id: 4 loaded, id 9.
  inventory->TryAddUnitHolder(pistol_, 4, 9);
  inventory->TryAddUnits(bullet_, 12);

  EXPECT_EQ(inventory->FindRecord(key), inventory->Items[0]) << "the first of the kind";
  EXPECT_EQ(inventory->FindRecord(key, 7), inventory->Items[1]);
  EXPECT_EQ(inventory->FindRecord(key, 8), nullptr);
  EXPECT_TRUE(inventory->HasRecord(pistol_, 9));
  EXPECT_FALSE(inventory->HasRecord(nullptr, 9));
  // A stock record has no item definition of its own, so the name is compared with that of its
  // unit kind.
  EXPECT_EQ(inventory->FindRecordByName("Bullet").get(), inventory->GetUnitStock(bullet_)) << "a stock by its kind";
  EXPECT_EQ(inventory->FindRecordByName("Pistol"), inventory->UnitHolders[0]);
  EXPECT_EQ(inventory->FindRecordByName("Key"), inventory->Items[0]);
  EXPECT_EQ(inventory->FindRecordByName("Brass key"), nullptr) << "the asset's name, not the shown one";
  EXPECT_EQ(log.lines().size(), 0u);

  // An id met before under another kind: found anew, one record at a time.
  inventory->TryTakeItem(key, 7);
  // The map takes over both the id 7 and the place at index 1, so a remembered answer for the old
  // key would now be wrong.
  inventory->TryAddItem(Plain("Map"), 7);
  EXPECT_NE(inventory->FindRecord(inventory->Items[1]->Definition.get(), 7), nullptr);
  // The id exists, but under the map; the kind has to match as well.
  EXPECT_EQ(inventory->FindRecord(key, 7), nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// The error text carries the name of the called method, so a log line leads to the caller's
// mistake. The matcher demands exactly these three in this order, which also proves that the
// lookup without an id wrote none.
TEST_F(ItemInventoryTest, AMissingKindIsAnErrorNamingTheOperation) {
  ItemInventory* inventory = MakeInventory();
  EXPECT_FALSE(inventory->TryAddItem(nullptr, 0));
  EXPECT_FALSE(inventory->TryAddUnitHolder(nullptr, 3, 0));
  EXPECT_EQ(inventory->FindRecord(nullptr, 4), nullptr);
  EXPECT_EQ(inventory->FindRecord(nullptr), nullptr) << "without an id: none, and no error";
  EXPECT_THAT(log.Texts(LogType::Error),
              ::testing::ElementsAre(HasSubstr("ItemInventory.TryAddItem: no item kind given"),
                                     HasSubstr("ItemInventory.TryAddUnitHolder: no item kind given"),
                                     HasSubstr("ItemInventory.FindRecord: no item kind given")));

  log.Clear();
  ItemInventory* limited = MakeInventory([](ItemInventory& i) { i.SpaceLimitEnabled = true; });
  // With the space limit on, a holder that has no unit kind is refused, and the error names the
  // holder.
  EXPECT_FALSE(limited->TryAddUnitHolder(Holder("Bow", nullptr), 1, 0));
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_THAT(log.Texts(LogType::Error)[0], HasSubstr("Bow"));
}

TEST_F(ItemInventoryTest, TheContentOfTheWakeComesBackAfterChanges) {
  ItemDefinition* key = Plain("Key");
  ItemInventory* inventory = MakeInventory([&](ItemInventory& i) {
    // Here the id comes before the count, the reverse of TryAddUnitHolder: the key gets id 3, the
    // pistol id 5 with 6 units.
    i.AddItemRecord(key, 3);
    i.AddUnitHolderRecord(pistol_, 5, 6);
    i.TryAddUnits(bullet_, 15);
  });
  // One entry each for the key, the pistol and the bullet stock.
  ASSERT_EQ(inventory->StartContent.size(), 3u);
  inventory->Clear();
  // Foreign content added after the wake must be gone once the start content is restored, which
  // the size of 1 below confirms.
  inventory->TryAddItems(Plain("Map"), 2);
  inventory->RestoreStartContent();
  ASSERT_EQ(inventory->Items.size(), 1u);
  EXPECT_EQ(inventory->Items[0]->Definition.get(), key);
  EXPECT_EQ(inventory->Items[0]->Id, 3);
  ASSERT_EQ(inventory->UnitHolders.size(), 1u);
  EXPECT_EQ(inventory->UnitHolders[0]->Id, 5);
  EXPECT_EQ(inventory->UnitHolders[0]->Count, 6);
  EXPECT_EQ(inventory->CountUnits(bullet_), 15);
}

// The calls start at a child of the chest and climb to the inventory, so a held object needs no
// pointer to it.
TEST_F(ItemInventoryTest, OthersReachItThroughTargetEventsWhileItIsEnabled) {
  ItemInventory* inventory = MakeInventory();
  auto* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(chest_->transform(), false);
  using Options = framework::TargetEventOptions;
  const engine::Transform* from = hand->transform();
  EXPECT_EQ(ItemInventory::QueryInventoryChannel::SendUpwards(from, "QueryInventory", Options::ReceiverOptional),
            inventory);
  EXPECT_TRUE(ItemInventory::TryAddUnitHolderChannel::SendUpwards(from, "TryAddUnitHolder", pistol_, 4, 0,
                                                                  Options::ReceiverOptional));
  EXPECT_TRUE(ItemInventory::TryAddUnitsChannel::SendUpwards(from, "TryAddUnits", bullet_, 8, Options::ReceiverOptional));
  EXPECT_TRUE(ItemInventory::TryUseUnitsChannel::SendUpwards(from, "TryUseUnits", pistol_, 0, 1, Options::ReceiverOptional));
  EXPECT_EQ(ItemInventory::CountItemsChannel::SendUpwards(from, "CountItems", bullet_, Options::ReceiverOptional), 8);
  // Loaded with 4 and used once; the 8 loose bullets are not touched by the use.
  EXPECT_EQ(HolderOf(pistol_)->Count, 3);

  // A disabled inventory stops listening. As a receiver is optional, the calls then give null or
  // false and write nothing to the log.
  inventory->SetEnabled(false);
  EXPECT_EQ(ItemInventory::QueryInventoryChannel::SendUpwards(from, "QueryInventory", Options::ReceiverOptional),
            nullptr);
  EXPECT_FALSE(ItemInventory::TryAddItemChannel::SendUpwards(from, "TryAddItem", Plain("Key"), 0,
                                                             Options::ReceiverOptional));
  EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace item_inventory_test
