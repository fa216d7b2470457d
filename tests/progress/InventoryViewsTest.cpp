/*
 * Checks the scene components that show the inventory: icon sprites, the inspect panel, slot
 * views, action buttons and a sprite for a held item. They do not call one another but meet in
 * InventoryManager's static lists, selectedSlot, inspect and the used item, so a test changes that
 * state, steps a frame and looks at the images and texts. A manager's start reloads the lists from
 * the preferences, so items must be saved before StartManager. Slot views and item sprites also
 * work without a manager in the scene.
 */
#include "IconAssets.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/render/Texture2D.h"
#include "progress/inventory/InventoryActionButton.h"
#include "progress/inventory/InventoryIcons.h"
#include "progress/inventory/InventoryItemSprite.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/inventory/InventorySlotView.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"
#include "support/EngineTest.h"

#include <fstream>
#include <string>
#include <vector>

namespace inventory_views_test {

using engine::Application;
using engine::GameObject;
using engine::Image;
using engine::LogType;
using engine::Sprite;
using progress::InventoryActionButton;
using progress::InventoryIcons;
using progress::InventoryItemSprite;
using progress::InventoryManager;
using progress::InventorySlotView;
using progress::KeyBindingsController;
using progress::LanguageSelector;

class InventoryViewsTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    icons.emplace();
    // These three icons are 128 × 128, the default size of AddTexture and large enough for a
    // sprite.
    for (const char* name : {"key", "fuse", "map"}) icons->AddTexture(name);
  }
  void TearDown() override {
    icons.reset();
    EngineTest::TearDown();
  }
  // The scene's manager with its inspect panel: a root holding two detail objects, an image and a text.
  void StartManager() {
    manager = GameObject::Create("inventory")->AddComponent<InventoryManager>();
    root = GameObject::Create("inspect panel");
    detailA = GameObject::Create("detail A");
    detailB = GameObject::Create("detail B");
    image = GameObject::Create("icon")->AddComponent<Image>();
    text = GameObject::Create("description")->AddComponent<engine::Text>();
    // The references are set before the first step, so the manager's first update already finds
    // the panel it has to hide.
    manager->inspectRoot = root;
    manager->detailObjectA = detailA;
    manager->detailObjectB = detailB;
    manager->iconImage = image;
    manager->descriptionText = text;
    Application::Step();
  }
  // Changes memory only; tests that go on to StartManager call Save in between.
  static void AddItems() {
    InventoryManager::Add("Brass Key", "key", "Opens the cellar.");
    InventoryManager::Add("Fuse", "fuse", "A spare fuse.");
    InventoryManager::Add("Map", "map", "The old mine.");
  }
  static Sprite* IconSprite(const char* name) { return InventoryIcons::SpriteOf(name); }

  std::optional<progress_test::IconAssets> icons;
  InventoryManager* manager = nullptr;
  GameObject* root = nullptr;
  GameObject* detailA = nullptr;
  GameObject* detailB = nullptr;
  Image* image = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(InventoryViewsTest, IconSpritesShowTheTopLeftSquareOfTheTextureAndAreMadeOnce) {
  Sprite* s = IconSprite("key");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture()->name(), "key");
  EXPECT_EQ(s->rect(), engine::Rect(0, 0, 128, 128));
  // The pivot is reported in pixels, so the centre of a 128-pixel square is 64, 64.
  EXPECT_EQ(s->pivot(), engine::Vector2(64, 64));
  EXPECT_EQ(s->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(IconSprite("key"), s);
  EXPECT_NE(IconSprite("fuse"), s);
  size_t sprites = engine::Object::FindObjectsOfType<Sprite>().size();
  for (int i = 0; i < 50; ++i) IconSprite("key");
  // The count stays the same over 50 requests, so asking for an icon every frame does not pile up
  // sprite objects.
  EXPECT_EQ(engine::Object::FindObjectsOfType<Sprite>().size(), sprites);
}

TEST_F(InventoryViewsTest, IconsThatAreNoUsableTextureGiveNoSpriteAndOneErrorEach) {
  icons->AddText("note");
  // A texture of 64 × 64 cannot hold the 128-pixel square of an icon sprite, so it loads as a
  // texture but gives no sprite.
  icons->AddTexture("tiny", 64, 64);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(IconSprite("missing"), nullptr);
    EXPECT_EQ(IconSprite("note"), nullptr);
    EXPECT_EQ(IconSprite("tiny"), nullptr);
  }
  // Nine requests failed, three for each name, but a failure is logged once per name. Views that
  // ask every frame therefore do not flood the log.
  EXPECT_EQ(log.ErrorCount(), 3);
  EXPECT_NE(InventoryIcons::TextureOf("tiny"), nullptr) << "the grid takes any texture";
}

TEST_F(InventoryViewsTest, AnIconNameCannotReachOutsideTheResources) {
  // A texture beside the resources folder, where "../../x" from the icon folder would lead.
  std::ofstream(icons->root() / "outside.testtexture") << "128 128";
  // The file is real and has the extension and content the loader accepts, so null is not
  // explained by a texture that cannot be read. The sprite request must give null as well, without
  // raising.
  EXPECT_EQ(InventoryIcons::TextureOf("../../outside"), nullptr);
  EXPECT_EQ(IconSprite("../../outside"), nullptr);
  EXPECT_EQ(InventoryIcons::TextureOf("/etc/passwd"), nullptr);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(InventoryViewsTest, InspectPanelShowsTheSelectedEntry) {
  AddItems();
  InventoryManager::Save();
  StartManager();
  EXPECT_FALSE(root->activeSelf()) << "hidden while inspect is clear";

  // With inspect set but nothing selected, the root appears while both detail objects stay hidden
  // and image and text stay empty.
  InventoryManager::inspect = true;
  Application::Step();
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(detailA->activeSelf());
  EXPECT_FALSE(detailB->activeSelf());
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_EQ(text->text(), "");

  InventoryManager::selectedSlot = 1;
  Application::Step();
  EXPECT_TRUE(detailA->activeSelf());
  EXPECT_TRUE(detailB->activeSelf());
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->texture()->name(), "fuse");
  EXPECT_EQ(text->text(), "A spare fuse.");
  // Pointer equality over further frames shows that the panel reuses the cached sprite and does
  // not create one per frame.
  Sprite* shown = image->sprite();
  Application::StepFrames(3);
  EXPECT_EQ(image->sprite(), shown) << "the same sprite every frame";

  InventoryManager::inspect = false;
  Application::Step();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InventoryViewsTest, InspectPanelWithAMissingIconStillShowsTheDescription) {
  InventoryManager::Add("Letter", "no such icon", "From the mayor.");
  InventoryManager::Save();
  StartManager();
  InventoryManager::inspect = true;
  InventoryManager::selectedSlot = 0;
  // Three frames ask for the same missing icon, yet one error is expected, because a failed name
  // is not logged again. The description does not depend on the icon.
  Application::StepFrames(3);
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_EQ(text->text(), "From the mayor.");
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(InventoryViewsTest, SlotViewsShowIconsOrTheEmptySpriteAndSelectOnlyHeldEntries) {
  AddItems();
  // A sprite of its own, so that a slot without an entry can be told from one showing an item
  // icon.
  auto* empty = Sprite::Create(new engine::Texture2D(128, 128), {0, 0, 128, 128}, {0.5f, 0.5f});
  std::vector<Image*> images;
  std::vector<InventorySlotView*> slots;
  // Four slots for three entries: index 3 is the first without an entry. No manager is created, so
  // the unsaved items stay in the lists.
  for (int i = 0; i < 4; ++i) {
    auto* go = GameObject::Create("slot " + std::to_string(i));
    images.push_back(go->AddComponent<Image>());
    slots.push_back(go->AddComponent<InventorySlotView>());
    slots.back()->slotIndex = i;
    slots.back()->emptySprite = empty;
  }
  Application::Step();
  EXPECT_EQ(images[0]->sprite(), IconSprite("key"));
  EXPECT_EQ(images[2]->sprite(), IconSprite("map"));
  EXPECT_EQ(images[3]->sprite(), empty) << "slot 3 equals the number of entries";

  InventoryManager::selectedSlot = -1;
  // A press on the slot without an entry must leave the selection at -1; otherwise a later use
  // would address an entry that does not exist.
  slots[3]->gameObject()->SendMessage(InventorySlotView::kPressEntry);
  EXPECT_EQ(InventoryManager::selectedSlot, -1);
  slots[2]->gameObject()->SendMessage(InventorySlotView::kClickEntry);
  EXPECT_EQ(InventoryManager::selectedSlot, 2);
  slots[1]->Select();
  EXPECT_EQ(InventoryManager::selectedSlot, 1);

  InventoryManager::RemoveAt(0);
  Application::Step();
  // Slots hold positions, not items. After entry 0 is gone, "Fuse" moves to slot 0 and "Map" to
  // slot 1, which leaves slot 2 without an entry.
  EXPECT_EQ(images[0]->sprite(), IconSprite("fuse")) << "entries shift down";
  EXPECT_EQ(images[2]->sprite(), empty);
}

TEST_F(InventoryViewsTest, ActionButtonsUseAndPutBack) {
  AddItems();
  InventoryManager::Save();
  StartManager();
  auto* use = GameObject::Create("use")->AddComponent<InventoryActionButton>();
  use->mode = InventoryActionButton::kUse;
  auto* back = GameObject::Create("put back")->AddComponent<InventoryActionButton>();
  back->mode = InventoryActionButton::kPutBack;
  auto* other = GameObject::Create("other")->AddComponent<InventoryActionButton>();
  // A mode that is neither use nor put back; activating such a button must leave the selection
  // alone.
  other->mode = 2;

  InventoryManager::inspect = true;
  InventoryManager::selectedSlot = 2;
  other->Activate();
  EXPECT_EQ(InventoryManager::selectedSlot, 2);
  use->gameObject()->SendMessage("Activate");
  EXPECT_EQ(InventoryManager::usedItemKey, "Map");
  EXPECT_EQ(InventoryManager::usedIndex, 2);
  EXPECT_FALSE(InventoryManager::inspect);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);

  // A slot other than the used one is selected, which shows that putting back clears the selection
  // as well as the used item.
  InventoryManager::selectedSlot = 0;
  back->Activate();
  EXPECT_EQ(InventoryManager::usedItemKey, "");
  EXPECT_EQ(InventoryManager::usedIndex, -1);
  EXPECT_EQ(InventoryManager::selectedSlot, -1);
  EXPECT_EQ(InventoryManager::itemKeys.size(), 3u) << "putting back leaves the lists alone";
  // The put back above reset the selection to -1, so this call finds nothing to publish.
  use->Activate();  // no selection now
  EXPECT_EQ(InventoryManager::usedIndex, -1);
}

TEST_F(InventoryViewsTest, SlotViewAndUseButtonTakeAnEntryFromThePanel) {
  AddItems();
  InventoryManager::Save();
  StartManager();
  auto* slot = GameObject::Create("slot");
  slot->AddComponent<Image>();
  slot->AddComponent<InventorySlotView>()->slotIndex = 1;
  auto* use = GameObject::Create("use")->AddComponent<InventoryActionButton>();
  use->mode = InventoryActionButton::kUse;
  InventoryManager::inspect = true;
  Application::Step();

  // The press only changes selectedSlot; the panel picks it up in the next frame, so a step must
  // come before the checks. The same holds for hiding the panel after the item is used.
  slot->SendMessage(InventorySlotView::kPressEntry);
  Application::Step();
  EXPECT_EQ(text->text(), "A spare fuse.");
  EXPECT_EQ(image->sprite(), IconSprite("fuse"));
  use->Activate();
  Application::Step();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(InventoryManager::usedItemKey, "Fuse");
  EXPECT_EQ(InventoryManager::usedIndex, 1);
}

// Adds a held-item sprite that looks for two items by language-dependent keys. No manager is
// created here, so additions need no saving and take effect on the next step.
class InventoryItemSpriteTest : public InventoryViewsTest {
 protected:
  void SetUp() override {
    InventoryViewsTest::SetUp();
    auto* go = GameObject::Create("held item");
    renderer = go->AddComponent<engine::SpriteRenderer>();
    item = go->AddComponent<InventoryItemSprite>();
    item->firstItemKeys = Keys("Brass Key");
    item->secondItemKeys = Keys("Fuse");
    // A value no start should leave behind, so the later check for -1 proves the reset.
    item->shownIndex = 7;  // start resets it
  }
  // The item's key in each language; German differs.
  static std::vector<std::string> Keys(const std::string& key) {
    // One key for each of the eight languages, indexed by languageIndex. Only index 3 differs, so
    // a lookup that ignores the language can be noticed.
    std::vector<std::string> keys(8, key);
    keys[3] = key + " (de)";
    return keys;
  }

  engine::SpriteRenderer* renderer = nullptr;
  InventoryItemSprite* item = nullptr;
};

TEST_F(InventoryItemSpriteTest, ShowsTheOneHeldItemAndSwitchesWhenItChanges) {
  Application::Step();
  EXPECT_EQ(item->shownIndex, -1);
  EXPECT_EQ(renderer->sprite(), nullptr);

  InventoryManager::Add("Map", "map", "");
  InventoryManager::Add("Brass Key", "key", "");
  Application::Step();
  EXPECT_TRUE(item->hasFirst);
  // "Map" takes index 0 and "Brass Key" index 1, so shownIndex is the position in the inventory
  // and not the number of the watched item.
  EXPECT_EQ(item->shownIndex, 1);
  EXPECT_EQ(renderer->sprite(), IconSprite("key"));

  InventoryManager::RemoveAt(1);
  InventoryManager::Add("Fuse", "fuse", "");
  Application::Step();
  // "Fuse" takes over index 1 from the removed key. The index does not change, so the sprite has
  // to be switched because of the item and not because of a new position.
  EXPECT_EQ(item->shownIndex, 1);
  EXPECT_EQ(renderer->sprite(), IconSprite("fuse"));

  InventoryManager::Add("Brass Key", "key", "");
  Application::Step();
  EXPECT_TRUE(item->hasFirst && item->hasSecond);
  EXPECT_EQ(renderer->sprite(), IconSprite("fuse")) << "with both held the earlier sprite stays";
  EXPECT_EQ(item->shownIndex, 1);

  // The three lists are emptied together to keep their lengths equal, since direct access bypasses
  // RemoveAt.
  InventoryManager::itemKeys.clear();
  InventoryManager::iconNames.clear();
  InventoryManager::descriptions.clear();
  Application::Step();
  EXPECT_EQ(item->shownIndex, -1);
  EXPECT_EQ(renderer->sprite(), nullptr);
}

TEST_F(InventoryItemSpriteTest, LooksItemsUpByTheCurrentLanguagesKey) {
  InventoryManager::Add("Brass Key", "key", "");
  LanguageSelector::languageIndex = 3;
  Application::Step();
  EXPECT_FALSE(item->hasFirst) << "the German key differs";
  // Shares the language with the watched key but uses the "map" icon, so the sprite shows which of
  // the two entries was matched.
  InventoryManager::Add("Brass Key (de)", "map", "");
  Application::Step();
  EXPECT_EQ(item->shownIndex, 1);
  EXPECT_EQ(renderer->sprite(), IconSprite("map"));
}

TEST_F(InventoryItemSpriteTest, OutsideTheEightLanguagesTheLastCheckStandsButNothingIsFound) {
  InventoryManager::Add("Brass Key", "key", "");
  Application::Step();
  EXPECT_EQ(item->shownIndex, 0);
  // The key lists end at index 7, so 9 has no key. The earlier flag and index survive, but without
  // a key no entry is found and the sprite is cleared.
  LanguageSelector::languageIndex = 9;
  Application::Step();
  EXPECT_TRUE(item->hasFirst) << "the flags keep their values";
  EXPECT_EQ(renderer->sprite(), nullptr) << "no key to find the entry by";
  EXPECT_EQ(item->shownIndex, 0) << "the index is left as it was";
}

TEST_F(InventoryItemSpriteTest, PressDropsTheSelectionOnlyWhileNothingIsShown) {
  Application::Step();
  InventoryManager::selectedSlot = 2;
  item->gameObject()->SendMessage(InventoryItemSprite::kPressEntry);
  // Nothing is held, so the press works as a deselect.
  EXPECT_EQ(InventoryManager::selectedSlot, -1);

  InventoryManager::Add("Fuse", "fuse", "");
  Application::Step();
  InventoryManager::selectedSlot = 0;
  item->gameObject()->SendMessage(InventoryItemSprite::kClickEntry);
  // "Fuse" is shown now, so the click must not touch the selection. Here 0 is a real selection,
  // distinct from -1.
  EXPECT_EQ(InventoryManager::selectedSlot, 0);
}

TEST_F(InventoryItemSpriteTest, KeyListsShorterThanTheLanguageIndexAreAnErrorLineEachFrame) {
  // One key is fewer than index 2 needs. Each of the two frames gives one error line, and the
  // update is tried again in the next frame, so the component is not switched off after the first
  // failure.
  item->firstItemKeys = {"Brass Key"};
  LanguageSelector::languageIndex = 2;
  Application::StepFrames(2);
  EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace inventory_views_test
