/*
 * Opens info objects by message, turns their pages with the panel's buttons and closes them,
 * checking the text, the button visibility and the play state. An info object carries one
 * component per page, and the current object and page number are static state shared by all of
 * them. On each frame the page whose number matches draws its text and shows or hides the page
 * buttons. Clicks change the shared state at once, so the tests step a frame before they look at
 * the drawn text.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "interaction/examine/PanelSwitchButton.h"
#include "interaction/examine/PanelSwitcher.h"
#include "interaction/relays/ActivationToggle.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"
#include "support/EngineTest.h"

#include <string>

namespace panel_switcher_test {

using engine::Application;
using engine::GameObject;
using interaction::ActivationToggle;
using interaction::PanelSwitchButton;
using interaction::PanelSwitcher;
using progress::KeyBindingsController;
using progress::LanguageSelector;

// A panel with its text and page buttons published, and the three buttons of the panel.
class PanelSwitcherTest : public lantern_test::EngineTest {
 protected:
  // The pages find the panel through these static references, so they are published before any
  // info object is opened.
  void SetUp() override {
    EngineTest::SetUp();
    text_ = GameObject::Create("panel text")->AddComponent<engine::Text>();
    next_ = GameObject::Create("next");
    previous_ = GameObject::Create("previous");
    ActivationToggle::sharedPageLabel = text_;
    ActivationToggle::sharedObjectA = next_;
    ActivationToggle::sharedObjectB = previous_;
    auto* buttons = GameObject::Create("buttons");
    // All three buttons sit on one object and differ in mode alone. The mode is also the index in
    // buttons_, which lets a test pick a button by its mode constant.
    for (int mode = 0; mode < 3; ++mode) {
      buttons_[mode] = buttons->AddComponent<PanelSwitchButton>();
      buttons_[mode]->mode = mode;
    }
    KeyBindingsController::gameplayActive = true;
    KeyBindingsController::cursorLocked = true;
  }

  // An info object with one page component per entry of `pages` (English texts).
  static GameObject* InfoObject(const char* name, std::initializer_list<std::string> pages) {
    auto* go = GameObject::Create(name);
    int number = 0;
    for (const std::string& page : pages) {
      auto* p = go->AddComponent<PanelSwitcher>();
      p->pageNumber = number++;
      // The number has already been raised here, so it counts the pages made so far. With three
      // pages the values are 1 < 3, 2 < 3 and 3 < 3, leaving the last page without a next one.
      p->hasNextPage = number < static_cast<int>(pages.size());
      p->pageTexts[0] = page;
      p->pageTexts[3] = page + " (de)";
    }
    return go;
  }

  void Previous() { buttons_[0]->Click(); }
  void Next() { buttons_[1]->Click(); }
  void CloseButton() { buttons_[2]->Click(); }

  engine::Text* text_ = nullptr;
  GameObject* next_ = nullptr;
  GameObject* previous_ = nullptr;
  PanelSwitchButton* buttons_[3] = {};
};

TEST_F(PanelSwitcherTest, ThreePagesTurnForwardAndBackThenCloseGivesPlayBack) {
  auto* info = InfoObject("notes", {"one", "two", "three"});
  // The message reaches every page component on the object. The current object and the free cursor
  // are set before it returns, while the text needs a frame.
  info->SendMessage(PanelSwitcher::kOpenMessage);
  EXPECT_EQ(LanguageSelector::currentInfoPage.get(), info);
  EXPECT_FALSE(KeyBindingsController::cursorLocked);
  Application::Step();
  EXPECT_EQ(text_->text(), "one");
  EXPECT_FALSE(previous_->activeSelf());
  EXPECT_TRUE(next_->activeSelf());
  EXPECT_FALSE(KeyBindingsController::gameplayActive);

  // One click and the state expected a frame later. The last entry presses previous on page 0 and
  // expects the number to stay there instead of going negative.
  struct Step {
    int button;  // a PanelSwitchButton mode
    int page;
    const char* text;
    bool previousShown;
    bool nextShown;
  };
  // The next button acts on the first page component, whose hasNextPage is set, so it moves
  // past the last page's number; the last page stops showing anything new there.
  for (Step s : {Step{PanelSwitchButton::kNextMode, 1, "two", true, true},
                 Step{PanelSwitchButton::kNextMode, 2, "three", true, false},
                 Step{PanelSwitchButton::kPreviousMode, 1, "two", true, true},
                 Step{PanelSwitchButton::kPreviousMode, 0, "one", false, true},
                 Step{PanelSwitchButton::kPreviousMode, 0, "one", false, true}}) {
    buttons_[s.button]->Click();
    Application::Step();
    EXPECT_EQ(LanguageSelector::infoPageNumber, s.page);
    EXPECT_EQ(text_->text(), s.text);
    EXPECT_EQ(previous_->activeSelf(), s.previousShown) << s.text;
    EXPECT_EQ(next_->activeSelf(), s.nextShown) << s.text;
  }

  // Everything up to the next step is checked without a frame in between, so closing itself has to
  // clear the text and give play back.
  CloseButton();
  EXPECT_FALSE(LanguageSelector::currentInfoPage);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
  EXPECT_EQ(LanguageSelector::infoPageNumber, 0);
  EXPECT_EQ(text_->text(), "");
  EXPECT_FALSE(info->GetComponent<PanelSwitcher>()->pageActive);
  // A page still marked active would write its text again in this frame.
  Application::Step();
  EXPECT_EQ(text_->text(), "") << "a closed page is not drawn again";
}

TEST_F(PanelSwitcherTest, OnePageShowsNeitherButtonAndFollowsTheLanguage) {
  InfoObject("sign", {"only"})->SendMessage(PanelSwitcher::kOpenMessage);
  // The language changes while the page is open, and the next frame already draws slot 3, so the
  // text is chosen anew each frame and not at opening.
  LanguageSelector::languageIndex = 3;
  Application::Step();
  EXPECT_EQ(text_->text(), "only (de)");
  EXPECT_FALSE(next_->activeSelf());
  EXPECT_FALSE(previous_->activeSelf());
  // The only page has no next one, so the click leaves the number at 0.
  Next();
  EXPECT_EQ(LanguageSelector::infoPageNumber, 0);

  LanguageSelector::languageIndex = 8;
  // A text no page contains, so that any write by the page would be noticed.
  text_->SetText("kept");
  Application::Step();
  EXPECT_EQ(text_->text(), "kept") << "an index outside 0 to 7 leaves the text";
}

// Next has moved the shared number to 1 when the second object opens. Closing resets that number
// but opening does not, so the second object starts on its own page 1.
TEST_F(PanelSwitcherTest, SecondObjectTakesOverWithoutResettingThePageNumber) {
  auto* first = InfoObject("first", {"a0", "a1"});
  auto* second = InfoObject("second", {"b0", "b1"});
  first->SendMessage(PanelSwitcher::kOpenMessage);
  Next();
  second->SendMessage(PanelSwitcher::kOpenMessage);
  Application::Step();
  EXPECT_EQ(LanguageSelector::currentInfoPage.get(), second);
  EXPECT_EQ(LanguageSelector::infoPageNumber, 1);
  EXPECT_EQ(text_->text(), "b1");
}

TEST_F(PanelSwitcherTest, CloseRestoresPlayThatWasOffBeforeAndButtonsIdleWithNoPage) {
  // Starts with play off to separate two cases: a close with no page leaves it off, while a close
  // after an open page turns it on. The earlier value is not remembered.
  KeyBindingsController::gameplayActive = false;
  Next();
  CloseButton();
  EXPECT_FALSE(KeyBindingsController::gameplayActive) << "no page open: the buttons do nothing";
  InfoObject("note", {"x"})->SendMessage(PanelSwitcher::kOpenMessage);
  CloseButton();
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
}

}  // namespace panel_switcher_test
