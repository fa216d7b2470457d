/*
 * Checks the arithmetic of UnitHolderRecord without an inventory, and the answers of ItemIdentity
 * on a game object. One record type serves two roles: built from a unit kind it is a loose stock
 * with its own capacity, built from a holder kind and an id it takes its capacity from that kind.
 */
#include "gameplay/items/ItemRecord.h"

#include "engine/core/GameObject.h"
#include "framework/TargetEventChannel.h"
#include "gameplay/ItemKinds.h"
#include "gameplay/items/ItemIdentity.h"
#include "support/EngineTest.h"

#include <string>

namespace item_record_test {

using gameplay::UnitHolderRecord;
using item_test_kinds::Holder;
using item_test_kinds::Unit;

class ItemRecordTest : public lantern_test::EngineTest {};

// A change succeeds if at least one unit moves: adding 5 to 8 of 10 stops at 10 and is still true.
// Zero or negative numbers fail and leave the count alone.
TEST_F(ItemRecordTest, UnitsComeAndGoWithinTheCapacity) {
  enum class Op { Add, Remove };
  struct Case {
    const char* what;
    int capacity;  // of the kind; -1 without limit
    bool reloadable;
    int count;
    Op op;
    int n;
    bool result;
    int after;
  };
  const Case cases[] = {
      {"fills up to the capacity", 10, true, 8, Op::Add, 5, true, 10},
      {"a full holder takes nothing", 10, true, 10, Op::Add, 5, false, 10},
      {"adding nothing fails with room left", 10, true, 3, Op::Add, 0, false, 3},
      {"adding less than nothing fails", 10, true, 3, Op::Add, -4, false, 3},
      {"removing nothing fails with units held", 10, true, 3, Op::Remove, 0, false, 3},
      {"removing more than held leaves none", 10, true, 3, Op::Remove, 5, true, 0},
      {"an empty holder gives nothing", 10, true, 0, Op::Remove, 1, false, 0},
      {"a kind that is not reloadable takes nothing", 10, false, 3, Op::Add, 1, false, 3},
      {"but it can be emptied", 10, false, 3, Op::Remove, 1, true, 2},
      {"without limit any number fits", -1, true, 1000, Op::Add, 100000, true, 101000},
  };
  gameplay::UnitDefinition* bullet = Unit("Bullet");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameplay::UnitHolderDefinition* pistol = Holder("Pistol", bullet, c.capacity);
    pistol->Reloadable = c.reloadable;
    UnitHolderRecord holder(pistol, 0, nullptr);
    holder.Count = c.count;
    const bool result = c.op == Op::Add ? holder.AddUnits(c.n) : holder.RemoveUnits(c.n);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(holder.Count, c.after);
    EXPECT_EQ(holder.LastResult, c.result);
    // PreviousCount holds the count from before the call, on a failed call too.
    EXPECT_EQ(holder.PreviousCount, c.count);
  }
}

// The constructor without an id makes a loose stock, which starts with no limit.
TEST_F(ItemRecordTest, AStockTakesAnyNumberUntilGivenACapacity) {
  UnitHolderRecord stock(Unit("Bullet"), nullptr);
  EXPECT_TRUE(stock.IsLooseStock());
  EXPECT_EQ(stock.Definition.get(), nullptr);
  EXPECT_TRUE(stock.AddUnits(500));
  EXPECT_EQ(stock.Count, 500);
  stock.SetCapacity(-7);
  EXPECT_EQ(stock.GetCapacity(), -1) << "below -1 is no limit";
  EXPECT_EQ(stock.TrimToCapacity(), 0);
  // Lowering the capacity does not cut the count by itself; TrimToCapacity does, and returns how
  // many went: 500 - 5 = 495.
  stock.SetCapacity(5);
  EXPECT_EQ(stock.TrimToCapacity(), 495);
  EXPECT_EQ(stock.Count, 5);
  EXPECT_FALSE(stock.AddUnits(1));
}

TEST_F(ItemRecordTest, AHolderReadsItsCapacityFromItsKind) {
  gameplay::UnitDefinition* bullet = Unit("Bullet");
  gameplay::UnitHolderDefinition* pistol = Holder("Pistol", bullet, 5);
  UnitHolderRecord holder(pistol, 7, nullptr);
  EXPECT_EQ(holder.UnitKind.get(), bullet) << "loaded with its kind's units";
  EXPECT_FALSE(holder.IsLooseStock());
  // Count can be set above the capacity directly; trimming then removes 8 - 5 = 3.
  holder.Count = 8;
  EXPECT_EQ(holder.TrimToCapacity(), 3);
  EXPECT_EQ(holder.Count, 5);
  // Changing the kind reaches a record that already exists, because GetCapacity reads the kind
  // again. OwnCapacity is checked after that call.
  pistol->Capacity = 12;
  EXPECT_EQ(holder.GetCapacity(), 12);
  EXPECT_EQ(holder.OwnCapacity, 12) << "cached from the kind";

  // The second id must differ from the first, and ids given this way are not negative.
  holder.AssignNewId();
  const int first = holder.Id;
  holder.AssignNewId();
  EXPECT_NE(holder.Id, first);
  EXPECT_GE(holder.Id, 0);
}

TEST_F(ItemRecordTest, AnIdentityAnswersItsKindAndIdOnItsTransform) {
  gameplay::UnitHolderDefinition* pistol = Holder("Pistol", Unit("Bullet"));
  // The helper sets a shown name alone, so nothing follows the separator.
  EXPECT_EQ(pistol->FullName(), std::string("Pistol") + gameplay::ItemDefinition::kFullNameSeparator);
  auto* weapon = engine::GameObject::Create("Pistol");
  // Inactive until kind and id are set, so the identity wakes with both in place.
  weapon->SetActive(false);
  auto* identity = weapon->AddComponent<gameplay::ItemIdentity>();
  identity->Definition = pistol;
  identity->Id = 4;
  weapon->SetActive(true);
  using Options = framework::TargetEventOptions;
  EXPECT_EQ(gameplay::ItemIdentity::DefinitionQuery::Send(weapon->transform(), "QueryItemDefinition",
                                                          Options::ReceiverOptional),
            pistol);
  EXPECT_EQ(gameplay::ItemIdentity::IdQuery::Send(weapon->transform(), "QueryItemId", Options::ReceiverOptional), 4);
}

}  // namespace item_record_test
