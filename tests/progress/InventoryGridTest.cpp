/*
 * Draws the inventory grid through whole engine frames and checks the GUI calls recorded in the
 * last pass: their rectangles, images, texts and number. The fixture fills the manager's static
 * lists, saves them, lets a manager start and then opens the grid. Tests click recorded rectangles
 * and read the resulting static state, stepping a frame when they need the next drawing.
 * Selection, the used item and the open flag are shared statics, so the order of clicks, direct
 * assignments and steps matters throughout.
 */
#include "IconAssets.h"
#include "engine/core/Application.h"
#include "engine/gui/GUIRecord.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Behaviour.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/inventory/InventoryActionButton.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/KeyBindingsController.h"
#include "support/EngineTest.h"

#include <optional>
#include <string>
#include <vector>

namespace inventory_grid_test {

using engine::Application;
using engine::GameObject;
using engine::GUICall;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::Rect;
using progress::InventoryManager;
using progress::KeyBindingsController;

// Stands in for the item-use puzzle of the interaction scripts: consumes the used item when it is
// the one it waits for.
class ConsumingPuzzleStandIn : public engine::Behaviour {
  LANTERN_OBJECT(ConsumingPuzzleStandIn, engine::Behaviour)
  void Update() override {
    // The puzzle compares keys each frame, so an item it does not wait for stays in use and keeps
    // its corner icon.
    if (InventoryManager::usedItemKey != itemKey) return;
    // The entry is removed while usedIndex still points at it; clearing the index first would lose
    // the position to remove.
    InventoryManager::RemoveAt(InventoryManager::usedIndex);
    InventoryManager::usedItemKey.clear();
    InventoryManager::usedIndex = -1;
    engine::PlayerPrefs::DeleteKey(savedKey);
  }
  std::string itemKey;
  std::string savedKey = "puzzle stand-in";
};
LANTERN_REGISTER(ConsumingPuzzleStandIn) {}

// Expected rectangles at 1280 × 720 with the default window fractions, worked out by hand:
// window x = 640 + 650 / -1.1, y = 360 - 455.04 / 2; buttons 80 × 80 on an 80-pixel pitch.
constexpr float kWindowX = 49.090909f;
constexpr float kWindowY = 132.48f;
constexpr float kColumn0 = 5.00096f;
// Offsets of the five rows from the window's top, indexed by slot / 8. The small fractions such as
// 130.0032 stay as computed and are compared within a tolerance.
constexpr float kRowY[5] = {50.04f, 130.0032f, 210.0f, 290.0f, 370.0f};

// Compares the four values within 0.01 pixel, because the expected numbers are rounded results of
// float arithmetic. The text names the rectangle when a check fails.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

class InventoryGridTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The folder is created after the base set-up and released before the base tear-down, so its
    // lifetime lies inside that of the engine fixture.
    icons.emplace();
  }
  void TearDown() override {
    icons.reset();
    EngineTest::TearDown();
  }
  // n entries whose icons are textures named icon0, icon1, …; the grid opened by the manager's start.
  void StartWithItems(int n) {
    for (int i = 0; i < n; ++i) {
      icons->AddTexture("icon" + std::to_string(i));
      InventoryManager::Add("item" + std::to_string(i), "icon" + std::to_string(i), "About item " + std::to_string(i));
    }
    // The manager reloads its lists from the preferences when it starts, so entries that were not
    // saved here would be gone after the first step.
    InventoryManager::Save();
    GameObject::Create("inventory")->AddComponent<InventoryManager>();
    Application::Step();
    // Opening has to wait until after the first step, because the manager's start clears the flag.
    // The second step then records a pass with the grid in it.
    InventoryManager::open = true;
    Application::Step();
  }
  static const engine::GUIPassRecord& Pass() { return GUIRecord::LastPass(); }
  static std::vector<const GUICall*> Buttons() { return Pass().OfKind(GUICallKind::Button); }
  static std::vector<const GUICall*> Textures() { return Pass().OfKind(GUICallKind::DrawTexture); }

  std::optional<progress_test::IconAssets> icons;
};

TEST_F(InventoryGridTest, FortyItemsFillTheWindowWithEightByFiveIconButtons) {
  StartWithItems(40);
  const auto groups = Pass().OfKind(GUICallKind::Group);
  ASSERT_EQ(groups.size(), 1u) << "no selection: the window only";
  ExpectRect(groups[0]->rect, {kWindowX, kWindowY, 650, 455.04f}, "window");
  const GUICall* box = Pass().Find(GUICallKind::Box, InventoryManager::kGridTitle);
  ASSERT_NE(box, nullptr);
  ExpectRect(box->rect, {kWindowX, kWindowY, 650, 455.04f}, "window box");

  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 40u);
  for (int c = 0; c < 40; ++c) {
    const std::string what = "button " + std::to_string(c);
    // Slots run left to right, then down. Slot 13 is column 13 % 8 = 5 and row 13 / 8 = 1, so x =
    // 49.0909 + 5.00096 + 400 = 454.0919 and y = 132.48 + 130.0032 = 262.4832.
    ExpectRect(buttons[c]->rect, {kWindowX + kColumn0 + 80.0f * static_cast<float>(c % 8), kWindowY + kRowY[c / 8], 80, 80},
               what);
    ASSERT_TRUE(buttons[c]->content.image) << what;
    EXPECT_EQ(buttons[c]->content.image->name(), "icon" + std::to_string(c)) << what;
  }
  // Grid icons are button contents, not separate texture draws. A DrawTexture call would mean a
  // selected or used item, and there is neither here.
  EXPECT_EQ(Textures().size(), 0u);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(InventoryGridTest, OnlyHeldEntriesGetButtonsAndAMissingIconGivesAnEmptyOne) {
  StartWithItems(3);
  // Added after the manager's start and without saving: the grid draws from the lists in memory,
  // so the next frame already shows a fourth button. The icon has no file, which must leave the
  // button blank and log nothing.
  InventoryManager::Add("Letter", "no such icon", "");
  Application::Step();
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_FALSE(buttons[3]->content.image);
  EXPECT_EQ(buttons[3]->content.text, "");
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(InventoryGridTest, TheWindowUsesTheIntegerHalfOfAnOddScreen) {
  // Integer halves of 1281 and 721 are 640 and 360. Using 640.5 and 360.5 instead would move the
  // window by half a pixel, far beyond the 0.01 tolerance. The size is set first so that the
  // recorded pass uses it.
  engine::Screen::SetResolution(1281, 721, false);
  StartWithItems(1);
  // 640 + 1281 × 0.5078125 / -1.1 and 360 - 721 × 0.632 / 2.
  ExpectRect(Pass().OfKind(GUICallKind::Group)[0]->rect, {48.629261f, 132.164f, 650.5078125f, 455.672f}, "window");
}

TEST_F(InventoryGridTest, ClickingAButtonSelectsItsEntryAndShowsItsDetails) {
  StartWithItems(12);
  // Slot 9 lies in the second row and second column, so a mix-up of rows and columns or an offset
  // by one row would select another entry.
  GUIRecord::Click(Buttons()[9]->rect);
  EXPECT_EQ(InventoryManager::selectedSlot, 9);
  Application::Step();

  const auto groups = Pass().OfKind(GUICallKind::Group);
  // The groups come in drawing order: the window, then the details and the description, which
  // exist only while an entry is selected.
  ASSERT_EQ(groups.size(), 3u);
  ExpectRect(groups[1]->rect, {853.33333f, kWindowY, 300, 403.2f}, "details group");
  ExpectRect(groups[2]->rect, {kWindowX, 600, 650, 110}, "description group");
  const GUICall* back = Pass().Find(GUICallKind::Button, InventoryManager::kDeselectLabel);
  const GUICall* use = Pass().Find(GUICallKind::Button, InventoryManager::kUseLabel);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(use, nullptr);
  ExpectRect(back->rect, {853.33333f, kWindowY + 345.6f, 128, 50.04f}, "deselect button");
  ExpectRect(use->rect, {853.33333f + 166.4f, kWindowY + 345.6f, 128, 50.04f}, "use button");
  const auto textures = Textures();
  // The enlarged picture of the selection is the one DrawTexture call; the twelve small icons
  // still belong to their buttons.
  ASSERT_EQ(textures.size(), 1u);
  ExpectRect(textures[0]->rect, {853.33333f + 25, kWindowY + 25, 250, 250}, "selected icon");
  EXPECT_EQ(textures[0]->content.image->name(), "icon9");
  const GUICall* label = Pass().Find(GUICallKind::Label, "About item 9");
  ASSERT_NE(label, nullptr);
  ExpectRect(label->rect, {kWindowX, 600, 650, 110}, "description");

  GUIRecord::Click(back->rect);
  EXPECT_EQ(InventoryManager::selectedSlot, -1);
  Application::Step();
  EXPECT_EQ(Pass().OfKind(GUICallKind::Group).size(), 1u);
}

TEST_F(InventoryGridTest, UsingTheSelectionClosesTheGridAndDrawsTheIconInTheCorner) {
  StartWithItems(5);
  // Set to false beforehand so that the later check proves that using the item turned it on.
  KeyBindingsController::gameplayActive = false;
  GUIRecord::Click(Buttons()[3]->rect);
  // No frame is stepped between the two clicks, so this lookup relies on the last recorded pass
  // already containing the use button after the first click.
  GUIRecord::Click(Pass().Find(GUICallKind::Button, InventoryManager::kUseLabel)->rect);
  EXPECT_EQ(InventoryManager::usedItemKey, "item3");
  EXPECT_EQ(InventoryManager::usedIndex, 3);
  EXPECT_FALSE(InventoryManager::open);
  EXPECT_FALSE(InventoryManager::inspect);
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);

  Application::Step();
  EXPECT_EQ(Buttons().size(), 0u);
  auto textures = Textures();
  ASSERT_EQ(textures.size(), 1u);
  // Compared exactly, unlike the window rectangles, because the corner position consists of fixed
  // whole numbers.
  EXPECT_EQ(textures[0]->rect, Rect(1180, 620, 80, 80));
  EXPECT_EQ(textures[0]->content.image->name(), "icon3");

  engine::Screen::SetResolution(640, 480, false);
  Application::Step();
  EXPECT_EQ(Textures()[0]->rect, Rect(1180, 620, 80, 80)) << "the corner icon is not scaled with the screen";

  // Only the index is cleared and usedItemKey still holds "item3", which shows that the corner
  // icon depends on the index alone.
  InventoryManager::usedIndex = -1;  // a puzzle consumed it
  Application::Step();
  EXPECT_EQ(Textures().size(), 0u);
}

TEST_F(InventoryGridTest, TheUsedIconStaysWhileTheGridIsOpenAgain) {
  StartWithItems(2);
  // Set directly, without a key or a selection, to draw the corner icon together with the open
  // grid. The two entries remain buttons, so the single texture is the used item.
  InventoryManager::usedIndex = 1;
  Application::Step();
  ASSERT_EQ(Textures().size(), 1u);
  EXPECT_EQ(Textures()[0]->content.image->name(), "icon1");
  EXPECT_EQ(Buttons().size(), 2u);
}

TEST_F(InventoryGridTest, PuttingTheItemBackTakesItsIconOffTheCorner) {
  StartWithItems(2);
  InventoryManager::open = false;
  InventoryManager::selectedSlot = 0;
  // Works without the grid: UseSelected reads selectedSlot, here 0, and publishes that entry as
  // the used one.
  InventoryManager::UseSelected();
  Application::Step();
  ASSERT_EQ(Textures().size(), 1u);
  auto* back = GameObject::Create("put back")->AddComponent<progress::InventoryActionButton>();
  back->mode = progress::InventoryActionButton::kPutBack;
  back->Activate();
  Application::Step();
  EXPECT_EQ(Textures().size(), 0u);
  // Using an item does not take it out of the lists, so putting it back has nothing to reinsert.
  EXPECT_EQ(InventoryManager::itemKeys, (InventoryManager::List{"item0", "item1"}));
}

TEST_F(InventoryGridTest, APuzzleConsumesTheUsedItemAndItsIconGoes) {
  StartWithItems(3);
  GameObject::Create("puzzle")->AddComponent<ConsumingPuzzleStandIn>()->itemKey = "item1";
  GUIRecord::Click(Buttons()[0]->rect);
  GUIRecord::Click(Pass().Find(GUICallKind::Button, InventoryManager::kUseLabel)->rect);
  Application::Step();
  EXPECT_EQ(InventoryManager::usedIndex, 0) << "not the puzzle's item";
  ASSERT_EQ(Textures().size(), 1u);

  // Using item0 closed the grid, so it must be opened and drawn again before slot 1 has a button
  // to click.
  InventoryManager::open = true;
  Application::Step();
  GUIRecord::Click(Buttons()[1]->rect);
  GUIRecord::Click(Pass().Find(GUICallKind::Button, InventoryManager::kUseLabel)->rect);
  Application::Step();
  // One step is enough: the puzzle's Update removes entry 1 and resets the index before the GUI
  // pass of that frame, so the corner is already empty.
  EXPECT_EQ(InventoryManager::usedIndex, -1);
  EXPECT_EQ(InventoryManager::itemKeys, (InventoryManager::List{"item0", "item2"}));
  // The stored list matches as well, because RemoveAt saves after removing; the puzzle does not
  // save by itself.
  EXPECT_EQ(InventoryManager::DeserializeList(engine::PlayerPrefs::GetString(InventoryManager::kItemKeysKey)),
            (InventoryManager::List{"item0", "item2"}));
  EXPECT_EQ(Textures().size(), 0u);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace inventory_grid_test
