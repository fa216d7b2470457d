/*
 * Checks the menu's pages, collectibles, variant choice and quit button by wiring components to
 * small named objects, sending them the messages a scene would send, and reading back active
 * flags, stored keys and played clips. Taking a collectible stores a flag that the collection page
 * later turns into a marker, and the variant switch stores the choice that the indicator and the
 * panel read. Both paths meet only in PlayerPrefs. The click source is shared within a test, so
 * its history grows across loop rounds, and the transition fader's state is static.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/BoxCollider.h"
#include "FlowFixture.h"
#include "progress/inventory/CollectiblePickup.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/menus/MenuPageController.h"
#include "progress/menus/QuitButton.h"
#include "progress/menus/VariantIndicator.h"
#include "progress/menus/VariantPanel.h"
#include "progress/menus/VariantSwitchButton.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace menu_pages_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using progress::LevelFlowKeys;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class MenuPagesTest : public flow_test::FlowTest {
 protected:
  // Reads each object's own active flag in list order, so one matcher can compare a whole group
  // and a failure shows which position differs.
  static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& objects) {
    std::vector<bool> v;
    for (const auto& o : objects) v.push_back(o->activeSelf());
    return v;
  }
  // Names count from 1 while the list counts from 0, so "Page3" is at index 2.
  static std::vector<Ref<GameObject>> Objects(const std::string& prefix, int count, bool active = true) {
    std::vector<Ref<GameObject>> v;
    for (int i = 1; i <= count; ++i) v.emplace_back(Obj(prefix + std::to_string(i), active));
    return v;
  }
  // The menu is returned inactive, and the test activates it once it is wired. The starting states
  // are the opposite of what the handlers should produce: markers are visible so that start has to
  // hide them, and the detail frame is hidden while the shelf is shown so that opening a detail
  // has to swap both. The page count varies between tests, but there are six markers and six
  // details regardless.
  progress::MenuPageController* Pages(int page_count) {
    auto* menu = Obj("Pages", false)->AddComponent<progress::MenuPageController>();
    menu->pages = Objects("Page", page_count);
    menu->markers = Objects("Marker", 6);
    menu->details = Objects("Detail", 6, false);
    menu->detailShown = Obj("DetailFrame", false);
    menu->detailHidden = Obj("Shelf");
    menu->pageClip = Clip("page");
    menu->detailClip = Clip("detail");
    menu->clickSource = ClickSource();
    return menu;
  }
  // Flag n is taken from position n - 1, so the list must hold at least six values.
  static void Store(const std::vector<int>& flags) {
    for (int n = 1; n <= 6; ++n) PlayerPrefs::SetInt(LevelFlowKeys::CollectibleFlagKey(n), flags[n - 1]);
  }
};

TEST_F(MenuPagesTest, TakingACollectibleShowsItsObjectsStoresItsFlagAndHidesIt) {
  for (int flag = 1; flag <= 6; ++flag) {
    SCOPED_TRACE("collectible " + std::to_string(flag));
    // Clearing the store each round means that the one flag found afterwards was written by this
    // pickup and not by an earlier one.
    PlayerPrefs::DeleteAll();
    auto* pickup = Obj("Relic")->AddComponent<progress::CollectiblePickup>();
    pickup->flag = flag;
    // The pickup hides its own object, so the message handler deactivates the object it is running
    // on.
    pickup->hiddenOnPickup = pickup->gameObject();
    pickup->shownFirst = Obj("Glow", false);
    pickup->shownSecond = Obj("Note", false);
    pickup->pickupClip = Clip("pickup");
    pickup->clickSource = ClickSource();
    pickup->gameObject()->SendMessage("Take");
    // All six flags are read, not just the expected one, so a pickup that writes a neighbour's key
    // fails too; an unset key reads as 0.
    for (int n = 1; n <= 6; ++n)
      EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::CollectibleFlagKey(n)), n == flag ? 1 : 0) << "flag " << n;
    EXPECT_TRUE(pickup->shownFirst->activeSelf());
    EXPECT_TRUE(pickup->shownSecond->activeSelf());
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_EQ(ClickSource()->oneShotHistory().back()->name(), "pickup");
  }
  EXPECT_EQ(ClickSource()->oneShotHistory().size(), 6u);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MenuPagesTest, ACollectibleWithoutItsVisibleObjectIsStillMarkedFound) {
  // With hiddenOnPickup left unset, taking the relic logs an error, but the flag is already stored
  // by then. The find is therefore kept even though the relic stays visible.
  auto* pickup = Obj("Relic")->AddComponent<progress::CollectiblePickup>();
  pickup->flag = 3;
  pickup->shownFirst = Obj("Glow", false);
  pickup->shownSecond = Obj("Note", false);
  pickup->clickSource = ClickSource();
  pickup->gameObject()->SendMessage("Take");
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::CollectibleFlagKey(3)), 1);
  EXPECT_TRUE(pickup->gameObject()->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 1);

  // Clearing the log and noting the click count separate the second part from the first. Flag 7 is
  // outside 1 to 6 and has to be refused before any sound is played.
  log.Clear();
  size_t clicks = ClickSource()->oneShotHistory().size();
  pickup->flag = 7;
  pickup->Take();
  EXPECT_EQ(log.ErrorCount(), 1) << "no seventh collectible";
  EXPECT_EQ(ClickSource()->oneShotHistory().size(), clicks) << "nothing taken";
}

TEST_F(MenuPagesTest, StartHidesTheMarkersAndEveryPageButTheCollection) {
  auto* menu = Pages(8);
  menu->gameObject()->SetActive(true);
  Application::Step();
  EXPECT_THAT(Shown(menu->markers), ElementsAre(false, false, false, false, false, false));
  // The collection is the third page, index 2, and start opens it silently.
  EXPECT_THAT(Shown(menu->pages), ElementsAre(false, false, true, false, false, false, false, false));
  EXPECT_TRUE(ClickSource()->oneShotHistory().empty());
}

TEST_F(MenuPagesTest, ThePageHandlersShowOnePageAndTheCollectionShowsFoundMarkersOnly) {
  auto* menu = Pages(8);
  menu->gameObject()->SetActive(true);
  Application::Step();
  for (int page = 1; page <= 8; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    menu->gameObject()->SendMessage("ShowPage" + std::to_string(page));
    std::vector<bool> expected(8, false);
    expected[page - 1] = true;
    EXPECT_THAT(Shown(menu->pages), ElementsAreArray(expected));
  }
  EXPECT_EQ(ClickSource()->oneShotHistory().size(), 8u);

  // Just the value 1 counts as found: markers 2 and 5 appear, while 2 at marker 3 and -1 at marker
  // 6 do not. Marker 4 has flag 0 and stays visible because it was already active.
  Store({0, 1, 2, 0, 1, -1});
  menu->markers[3]->SetActive(true);  // shown by the scene: the page never hides a marker
  menu->ShowPage3();
  EXPECT_THAT(Shown(menu->markers), ElementsAre(false, true, false, true, true, false));
}

TEST_F(MenuPagesTest, AThreePageMenuHasNoFourthPage) {
  auto* menu = Pages(3);
  menu->gameObject()->SetActive(true);
  Application::Step();
  // The handler exists whatever the number of pages, so the message is delivered and fails on the
  // page list, after the click has been played.
  menu->gameObject()->SendMessage("ShowPage4");
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(ClickSource()->oneShotHistory().size(), 1u) << "the click came first";
}

TEST_F(MenuPagesTest, ADetailViewOpensAloneAndSwapsTheFrame) {
  auto* menu = Pages(3);
  menu->gameObject()->SetActive(true);
  Application::Step();
  // One detail is opened by hand first, so that showing the fourth also has to close another.
  menu->details[0]->SetActive(true);
  menu->gameObject()->SendMessage("ShowDetail4");
  EXPECT_THAT(Shown(menu->details), ElementsAre(false, false, false, true, false, false));
  EXPECT_TRUE(menu->detailShown->activeSelf());
  EXPECT_FALSE(menu->detailHidden->activeSelf());
  EXPECT_EQ(ClickSource()->oneShotHistory().back()->name(), "detail");
}

TEST_F(MenuPagesTest, TheVariantSwitchStoresItsChoiceBehindAFade) {
  for (int choice : {2, 1}) {
    SCOPED_TRACE("choice " + std::to_string(choice));
    PlayerPrefs::DeleteAll();
    auto* button = Obj("Switch")->AddComponent<progress::VariantSwitchButton>();
    button->variantChoice = choice;
    button->offObject = Obj("Off");
    button->onObject = Obj("On", false);
    button->switchClip = Clip("switch");
    button->clickSource = ClickSource();
    button->gameObject()->SendMessage("Switch");
    EXPECT_TRUE(FadingOutAt(0.5f));
    EXPECT_EQ(ClickSource()->oneShotHistory().back()->name(), "switch");
    // The switch waits one second behind the fade. At 0.9 s neither the objects nor the key have
    // changed; at 1.1 s both have, and the fader has been turned to -1, the fade back in.
    Application::StepSeconds(0.9f);
    EXPECT_TRUE(button->offObject->activeSelf()) << "not before the second";
    EXPECT_FALSE(PlayerPrefs::HasKey(LevelFlowKeys::kVariantChoiceKey));
    Application::StepSeconds(0.2f);
    EXPECT_FALSE(button->offObject->activeSelf());
    EXPECT_TRUE(button->onObject->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey), choice);
    EXPECT_EQ(progress::SceneTransitionFader::fadeDirection, -1);
    EXPECT_EQ(progress::SceneTransitionFader::fadeSpeed, 0.5f);
  }
}

TEST_F(MenuPagesTest, PressedTwiceTheSwitchRunsTwiceAndWithoutItsObjectStaysFaded) {
  auto* button = Obj("Switch")->AddComponent<progress::VariantSwitchButton>();
  button->offObject = Obj("Off");
  button->onObject = Obj("On", false);
  button->clickSource = ClickSource();
  // Counts finished runs by their log line; each comparison adds 0 or 1. The text contains choice
  // 2 although the test sets none, so 2 is the button's default.
  auto stores = [&] {
    int n = 0;
    for (const auto& line : log.Texts(engine::LogType::Log)) n += line.find("variant choice 2 stored") != std::string::npos;
    return n;
  };
  button->Switch();
  Application::StepSeconds(0.5f);
  // The presses come at 0 s and 0.5 s and each run ends one second after its own press. At 1.1 s
  // just the first is done, and at 1.6 s the second is too, so a new press neither cancels nor
  // delays the run before it.
  button->Switch();
  Application::StepSeconds(0.6f);
  EXPECT_EQ(stores(), 1);
  EXPECT_TRUE(button->onObject->activeSelf());
  EXPECT_EQ(progress::SceneTransitionFader::fadeDirection, -1) << "the first run faded in";
  // Undoing the first swap makes the second run's effect visible; otherwise the object would be
  // active either way.
  button->onObject->SetActive(false);
  Application::StepSeconds(0.5f);
  EXPECT_EQ(stores(), 2);
  EXPECT_TRUE(button->onObject->activeSelf()) << "the second run swapped the same objects";

  // Without its offObject the run fails after the wait and before the fade is reversed, so the
  // screen stays covered.
  auto* broken = Obj("Broken")->AddComponent<progress::VariantSwitchButton>();
  broken->onObject = Obj("On2", false);
  broken->clickSource = ClickSource();
  broken->Switch();
  Application::StepSeconds(1.2f);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(FadingOutAt(0.5f)) << "the fade in never came";
}

TEST_F(MenuPagesTest, TheIndicatorShowsTheStoredChoice) {
  struct Case {
    int stored;  // 0: nothing stored
    bool first;
    bool second;
  };
  // Stored choice 1 lights the second object; the other values tried, including none and the
  // unknown 3, light the first. Anyone renumbering the choices has to keep this crossing in mind.
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{3, true, false}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt(LevelFlowKeys::kVariantChoiceKey, c.stored);
    auto* indicator = Obj("Indicator", false)->AddComponent<progress::VariantIndicator>();
    indicator->firstObject = Obj("First");
    indicator->secondObject = Obj("Second", false);
    indicator->gameObject()->SetActive(true);
    Application::Step();
    EXPECT_EQ(indicator->firstObject->activeSelf(), c.first);
    EXPECT_EQ(indicator->secondObject->activeSelf(), c.second);
  }
}

TEST_F(MenuPagesTest, ThePanelShowsTheVariantOfTheStoredChoiceAndSwitchesItsCollider) {
  struct Case {
    int stored;
    bool one;
    bool two;
  };
  auto* panel = Obj("Panel")->AddComponent<progress::VariantPanel>();
  panel->panelCollider = Obj("Blocker");
  auto* collider = panel->panelCollider->AddComponent<engine::BoxCollider>();
  // Disabled beforehand so that the first opening has to enable it.
  collider->SetEnabled(false);
  panel->variantOne = Obj("One", false);
  panel->variantTwo = Obj("Two", false);
  panel->openClip = Clip("open");
  panel->closeClip = Clip("close");
  panel->clickSource = ClickSource();
  // One panel serves all rounds, so the choice has to be read again at each opening. Choice 0
  // falls to variant two, just as 2 does.
  for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, true}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    PlayerPrefs::SetInt(LevelFlowKeys::kVariantChoiceKey, c.stored);
    panel->gameObject()->SendMessage("OpenPanel");
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(panel->variantOne->activeSelf(), c.one);
    EXPECT_EQ(panel->variantTwo->activeSelf(), c.two);
    EXPECT_EQ(ClickSource()->oneShots().back().volumeScale, 0.6f);
    EXPECT_EQ(ClickSource()->oneShotHistory().back()->name(), "open");
    panel->gameObject()->SendMessage("ClosePanel");
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(panel->variantOne->activeSelf());
    EXPECT_FALSE(panel->variantTwo->activeSelf());
    EXPECT_EQ(ClickSource()->oneShots().back().volumeScale, 0.6f);
    EXPECT_EQ(ClickSource()->oneShotHistory().back()->name(), "close");
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MenuPagesTest, QuitAsksTheApplicationToQuit) {
  auto* quit = Obj("Quit")->AddComponent<progress::QuitButton>();
  EXPECT_FALSE(Application::quitRequested());
  quit->gameObject()->SendMessage("Quit");
  // The request is a flag that can be read after a frame; the process keeps running, which is what
  // lets the test check it.
  Application::Step();
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace menu_pages_test
