/*
 * Plays through taking an object that can first consume a required item, and checks the inventory,
 * the saved keys and what remains visible. MakeVase prepares an inactive puzzle, and StartVase
 * activates it and steps one frame; a test that needs other settings changes them between those
 * two moments. Taking the vase removes the rose at once and shows the message, and the vase's own
 * item is added 1.3 seconds later. The inventory, the preferences and the current language are
 * shared, which lets a second vase stand in for a later run of the level.
 */
#include "InteractionFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/puzzles/ItemUsePuzzle.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/LanguageSelector.h"
#include "progress/saved/SaveFlags.h"

namespace item_use_puzzle_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using interaction::ItemUsePuzzle;
using progress::InventoryManager;
using progress::LanguageSelector;
using List = InventoryManager::List;

constexpr float kFrame = 1.0f / 60;
// Selects the German names set in MakeVase, so an item stored under its English name no longer has
// the current one.
constexpr int kGerman = 3;

// An empty vase that takes a rose and gives a vase with a rose; the rose shows once placed.
class ItemUsePuzzleTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    icon = GameObject::Create("vaseIcon");
    rose = GameObject::Create("Rose");
    // The rose starts with its renderer, its collider and the object itself all off. Shown asks
    // for all three, so placing it has to switch on each of them.
    rose->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
    rose->AddComponent<engine::BoxCollider>()->SetEnabled(false);
    rose->SetActive(false);
  }
  // Started in the next frame, as a level's object.
  ItemUsePuzzle& MakeVase() {
    vase = GameObject::Create("Vase");
    // The object stays inactive while its fields are filled in, so the puzzle starts with the
    // finished settings. Started earlier, it could decide whether to hide from fields that are
    // still empty.
    vase->SetActive(false);
    vase->AddComponent<engine::MeshRenderer>();
    vase->AddComponent<engine::BoxCollider>();
    auto* puzzle = vase->AddComponent<ItemUsePuzzle>();
    puzzle->requiresItem = true;
    puzzle->showPlacedObject = true;
    puzzle->placedObject = rose;
    puzzle->requiredItemKeys.english = "Rose";
    puzzle->requiredItemKeys.german = "Rose (de)";
    puzzle->givenItemKeys.english = "Vase";
    puzzle->givenItemKeys.german = "Vase (de)";
    puzzle->itemDescriptions.english = "A vase with a rose.";
    puzzle->pickupMessages.english = "You took the vase.";
    puzzle->iconObject = icon;
    return *puzzle;
  }
  ItemUsePuzzle& StartVase() {
    ItemUsePuzzle& puzzle = MakeVase();
    vase->SetActive(true);
    Application::Step();
    return puzzle;
  }
  static void Carry(const std::string& key) {
    InventoryManager::Add(key, "icon", "");
    InventoryManager::Save();
  }
  // The object's own active flag is not enough: a taken vase stays active and is hidden through
  // its renderer and collider.
  bool Shown(GameObject& object) const {
    return object.activeSelf() && object.GetComponent<engine::Renderer>()->enabled() &&
           object.GetComponent<engine::Collider>()->enabled();
  }

  GameObject* icon = nullptr;
  GameObject* rose = nullptr;
  GameObject* vase = nullptr;
};

TEST_F(ItemUsePuzzleTest, TheRequiredItemIsHandedOverAtOnceAndTheGivenOneFollowsTheMessage) {
  // The lamp is an unrelated item placed before the rose, so removing the wrong entry, such as the
  // first, would be noticed.
  Carry("Lamp");
  Carry("Rose");
  ItemUsePuzzle& vasePuzzle = StartVase();
  vase->SendMessage(interaction::InteractionVocabulary::kUse);

  EXPECT_TRUE(vasePuzzle.hasRequiredItem);
  EXPECT_EQ(InventoryManager::itemKeys, List{"Lamp"});
  EXPECT_EQ(SavedItemKeys(), List{"Lamp"}) << "saved at once";
  EXPECT_TRUE(Shown(*rose));
  EXPECT_TRUE(vase->activeSelf()) << "taken objects stay active";
  EXPECT_FALSE(vase->GetComponent<engine::Renderer>()->enabled());
  EXPECT_FALSE(vase->GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(Label(), "You took the vase.");

  // The rose has already left the list, so a size of 2 means that the vase has joined the lamp.
  const auto added = SecondsUntil([] { return InventoryManager::itemKeys.size() == 2; });
  ASSERT_TRUE(added);
  EXPECT_NEAR(*added, 1.3f, kFrame);
  EXPECT_EQ(Label(), "");
  EXPECT_EQ(InventoryManager::itemKeys, (List{"Lamp", "Vase"}));
  EXPECT_EQ(InventoryManager::iconNames.back(), "vaseIcon");
  EXPECT_EQ(InventoryManager::descriptions.back(), "A vase with a rose.");
  EXPECT_EQ(SavedItemKeys(), (List{"Lamp", "Vase"}));
}

TEST_F(ItemUsePuzzleTest, WithoutTheRequiredItemTheTakeStillGivesTheObjectsItem) {
  Carry("Lamp");
  ItemUsePuzzle& vasePuzzle = StartVase();
  vasePuzzle.Take();
  // Just past the 1.3 second delay, so the given item has arrived.
  Application::StepSeconds(1.4f);
  EXPECT_FALSE(vasePuzzle.hasRequiredItem);
  EXPECT_FALSE(rose->activeSelf());
  EXPECT_EQ(InventoryManager::itemKeys, (List{"Lamp", "Vase"}));
}

TEST_F(ItemUsePuzzleTest, TheHandOverFindsTheItemUnderAnotherLanguagesName) {
  Carry("Rose");
  PlayerPrefs::SetInt("garden.gate", 1);
  // MakeVase is used here so that the key to delete is set before the puzzle starts.
  ItemUsePuzzle& vasePuzzle = MakeVase();
  vasePuzzle.deleteSavedKey = true;
  vasePuzzle.savedKeyToDelete = "garden.gate";
  vase->SetActive(true);
  Application::Step();
  // The rose was stored as "Rose", but the current name is now "Rose (de)". The list is empty
  // after the take only if the other languages' names are tried too.
  LanguageSelector::languageIndex = kGerman;
  vasePuzzle.Take();
  EXPECT_TRUE(InventoryManager::itemKeys.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("garden.gate"));
  Application::StepSeconds(1.4f);
  EXPECT_EQ(InventoryManager::itemKeys, List{"Vase (de)"}) << "stored under the current language's name";
}

// A later run of the level: the object stays hidden when the player carries its item (under any
// language's name) or when its saved flag is set and read.
TEST_F(ItemUsePuzzleTest, ALaterRunHidesTheObjectOnceItsItemIsCarriedOrItsFlagIsSet) {
  struct Case {
    const char* what;
    const char* carried;
    bool flag;
    bool useSavedFlag;
    bool hidden;
  };
  const Case cases[] = {
      {"the item carried", "Vase", false, false, true},
      {"the item carried under the other language's name", "Vase (de)", false, false, true},
      {"the saved flag", "", true, true, true},
      {"a flag that is not read", "", true, false, false},
      {"neither", "Lamp", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InventoryManager::itemKeys.clear();
    // An empty name means that nothing is carried in this case.
    if (*c.carried) Carry(c.carried);
    // Written in every round, also when false, so a flag set by an earlier case does not carry
    // over.
    progress::SaveFlags::SetBool("vase.taken", c.flag);
    ItemUsePuzzle& vasePuzzle = MakeVase();
    vasePuzzle.useSavedFlag = c.useSavedFlag;
    vasePuzzle.savedFlagKey = "vase.taken";
    vase->SetActive(true);
    Application::Step();
    EXPECT_EQ(vase->activeSelf(), !c.hidden);
    // Destroy takes effect with the following step, so the old vase is gone before the next round
    // makes another.
    engine::Object::Destroy(vase);
    Application::Step();
  }
}

TEST_F(ItemUsePuzzleTest, ATakenObjectStillHidesAfterTheLanguageChanged) {
  StartVase().Take();
  Application::StepSeconds(1.4f);
  LanguageSelector::languageIndex = kGerman;
  // This makes a second vase and points the fixture at it. The inventory holds "Vase" while the
  // current name is "Vase (de)", so the new object hides only if it looks for its item under every
  // language's name.
  StartVase();
  EXPECT_FALSE(vase->activeSelf()) << "it cannot be taken twice";
}

}  // namespace item_use_puzzle_test
