/*
 * Checks the short answers that item checks and name signs write to the shared prompt label, and
 * how long each stays. A test fills the inventory, sets the chosen item, makes the object under
 * test and uses it by message or by a direct call. Answer reads the label and then steps until it
 * is empty, so it has to follow the use at once. Inventory contents and the chosen item are
 * static, so the loops set them again for every round.
 */
#include "InteractionFixture.h"

#include "interaction/items/ItemCheck.h"
#include "interaction/items/TimedSequenceG.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/inventory/InventoryManager.h"

namespace item_check_test {

using engine::Application;
using engine::GameObject;
using interaction::ItemCheck;
using progress::InventoryManager;
using List = InventoryManager::List;

// SecondsUntil measures in whole frames, so a time can be off by about this much.
constexpr float kFrame = 1.0f / 60;

// On a new object, started.
template <typename T>
T& Make(const char* name) {
  // The following step lets the new component start before the caller uses it.
  auto* check = GameObject::Create(name)->AddComponent<T>();
  Application::Step();
  return *check;
}

class ItemCheckTest : public interaction_test::InteractionFixture {
 protected:
  void Use(const engine::Behaviour& check) const {
    check.gameObject()->SendMessage(interaction::InteractionVocabulary::kUse);
  }
  // The line's text now, and how long it stays.
  std::pair<std::string, float> Answer() const {
    // The text is copied first because waiting for the label to empty would lose it. A label that
    // never empties within the limit gives -1, which fails the check against 2 seconds.
    const std::string shown = Label();
    return {shown, SecondsUntil([&] { return Label().empty(); }).value_or(-1)};
  }
  static void Carry(const char* key) {
    InventoryManager::Add(key, "icon", "");
    // Add fills the list in memory; saving also puts it in the preferences, where SavedItemKeys
    // looks.
    InventoryManager::Save();
  }
};

TEST_F(ItemCheckTest, EachMemberAnswersWithItsTextForTwoSeconds) {
  struct Case {
    const char* what;
    ItemCheck& (*make)(const char*);
    const char* chosen;
    bool carried;
    std::string text;
  };
  const auto d = [](const char* name) -> ItemCheck& { return Make<interaction::TimedSequenceD>(name); };
  const auto e = [](const char* name) -> ItemCheck& { return Make<interaction::TimedSequenceE>(name); };
  const Case cases[] = {
      {"D, the key chosen", d, "Key", true, "Key" + std::string(ItemCheck::kItemMatchSuffix)},
      {"D, nothing chosen", d, "", true, "Key" + std::string(ItemCheck::kItemMismatchSuffix)},
      {"D, another chosen", d, "Lamp", true, "Key" + std::string(ItemCheck::kItemMismatchSuffix)},
      {"E, carried but not chosen", e, "", true,
       ItemCheck::kItemHeldPrefix + std::string("Key") + ItemCheck::kItemCheckEnd},
      {"E, not carried", e, "Key", false, ItemCheck::kItemMissingPrefix + std::string("Key") + ItemCheck::kItemCheckEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InventoryManager::itemKeys.clear();
    if (c.carried) Carry("Key");
    // The chosen item is independent of the carried ones: D answers by the choice, E by what is
    // carried.
    InventoryManager::usedItemKey = c.chosen;
    ItemCheck& check = c.make("Lock");
    check.itemKey = "Key";
    Use(check);
    const auto [text, seconds] = Answer();
    EXPECT_EQ(text, c.text);
    EXPECT_NEAR(seconds, 2.0f, kFrame);
    EXPECT_EQ(InventoryManager::itemKeys.size(), c.carried ? 1u : 0u) << "only F takes";
    check.gameObject()->SetActive(false);
  }
}

// The inventory's published index is trusted only while it names the chosen entry: a stale 0 takes
// the key and leaves the lamp.
TEST_F(ItemCheckTest, FTakesTheChosenItemAtOnceAndASecondCheckMismatches) {
  // Lamp is entry 0 and Key entry 1, so 1 is the right index and 0 is the stale one. Both rounds
  // must end the same way.
  for (int usedIndex : {1, 0}) {
    SCOPED_TRACE(usedIndex);
    InventoryManager::itemKeys.clear();
    Carry("Lamp");
    Carry("Key");
    InventoryManager::usedItemKey = "Key";
    InventoryManager::usedIndex = usedIndex;
    auto& check = Make<interaction::TimedSequenceF>("Lock");
    check.itemKey = "Key";
    check.CheckItem();
    EXPECT_EQ(InventoryManager::itemKeys, List{"Lamp"});
    EXPECT_EQ(SavedItemKeys(), List{"Lamp"});
    EXPECT_EQ(InventoryManager::usedItemKey, "");
    EXPECT_EQ(InventoryManager::usedIndex, -1);
    EXPECT_EQ(Label(), "Key" + std::string(ItemCheck::kItemUsedSuffix));

    // Waiting 2.1 seconds outlasts the first answer. The choice was emptied when the item was
    // taken, so the second check has nothing to match.
    Application::StepSeconds(2.1f);
    check.CheckItem();
    EXPECT_EQ(Label(), "Key" + std::string(ItemCheck::kItemMismatchSuffix));
    Application::StepSeconds(2.1f);
  }
}

TEST_F(ItemCheckTest, GNamesItsObjectAsItIsNamedNow) {
  auto& sign = Make<interaction::TimedSequenceG>("Well");
  Use(sign);
  const auto [text, seconds] = Answer();
  EXPECT_EQ(text, interaction::TimedSequenceG::kObjectNamePrefix + std::string("Well"));
  EXPECT_NEAR(seconds, 2.0f, kFrame);
  sign.gameObject()->SetName("Old well");
  sign.ShowName();
  EXPECT_EQ(Label(), interaction::TimedSequenceG::kObjectNamePrefix + std::string("Old well"));
}

TEST_F(ItemCheckTest, ALaterAnswerIsEmptiedByTheEarlierOnesClear) {
  auto& sign = Make<interaction::TimedSequenceG>("Well");
  sign.ShowName();
  Application::StepSeconds(1.0f);
  // The new text appears one second into the answer. The clear due at 2 seconds still runs, so by
  // 2.1 seconds "Aim" is gone as well.
  promptLabel->SetText("Aim");
  Application::StepSeconds(1.1f);
  EXPECT_EQ(Label(), "");
}

}  // namespace item_check_test
