/*
 * Opens text panels and checks what they draw, how they scroll and how they give control back. The
 * checks read the GUI calls recorded in the last pass, so a frame is stepped after each change
 * before the drawing is looked at. One static slot in LanguageSelector holds the current panel, so
 * opening another takes its place. Play is held by the first GUI pass, while the cursor is
 * released on opening.
 */
#include "InteractionFixture.h"

#include "engine/gui/GUIRecord.h"
#include "interaction/examine/InfoTextPanel.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

#include <string>

namespace info_text_panel_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::Rect;
using interaction::InfoTextPanel;
using progress::KeyBindingsController;
using progress::LanguageSelector;

class InfoTextPanelTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    KeyBindingsController::cursorLocked = true;
  }
  // Only the English and Russian texts are filled; the suffix tells them apart after a language
  // change.
  static InfoTextPanel* Panel(const char* name, const std::string& english) {
    auto* panel = GameObject::Create(name)->AddComponent<InfoTextPanel>();
    panel->panelTexts.english = english;
    panel->panelTexts.russian = english + " (ru)";
    return panel;
  }
  // Looked up anew on each call because every frame records a new pass; null when the panel did
  // not draw.
  static const engine::GUICall* CloseButton() {
    return GUIRecord::LastPass().Find(GUICallKind::Button, InfoTextPanel::kCloseCaption);
  }
};

TEST_F(InfoTextPanelTest, TheOpenPanelDrawsAtItsPlaceAndTheCloseButtonGivesControlBack) {
  InfoTextPanel* panel = Panel("Letter", "Dear friend,");
  panel->gameObject()->SendMessage(interaction::InteractionVocabulary::kUse);
  EXPECT_TRUE(panel->isOpen);
  EXPECT_FALSE(KeyBindingsController::cursorLocked);
  EXPECT_TRUE(KeyBindingsController::gameplayActive) << "the first GUI pass holds play, not opening";
  Application::Step();
  EXPECT_FALSE(KeyBindingsController::gameplayActive);

  const engine::GUIPassRecord& pass = GUIRecord::LastPass();
  ASSERT_EQ(pass.Count(GUICallKind::Box), 1);
  // The box is centred on (640, 360) and ends at x = 1015 and y = 635, so the close button, which
  // starts at (1020, 650), lies clear of it.
  EXPECT_EQ(pass.OfKind(GUICallKind::Box)[0]->rect, Rect(265, 85, 750, 550));
  ASSERT_NE(pass.Find(GUICallKind::Label, "Dear friend,"), nullptr);
  ASSERT_NE(CloseButton(), nullptr);
  EXPECT_EQ(CloseButton()->rect, Rect(1020, 650, 120, 60));

  // The panel stays open, so this shows that the text is chosen at each draw and not when opening.
  LanguageSelector::languageIndex = 7;
  Application::Step();
  EXPECT_NE(GUIRecord::LastPass().Find(GUICallKind::Label, "Dear friend, (ru)"), nullptr);

  // The click is handled at once, so the state can be checked without a step; only the drawing
  // needs another frame.
  GUIRecord::Click(CloseButton()->rect);
  EXPECT_FALSE(panel->isOpen);
  EXPECT_FALSE(LanguageSelector::infoPanelSlot);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
  Application::Step();
  EXPECT_EQ(GUIRecord::LastPass().Count(GUICallKind::Box), 0);
}

TEST_F(InfoTextPanelTest, AnUpwardDragScrollsALongText) {
  std::string text;
  // A hundred lines make the text taller than its view; a short one would leave nothing to scroll.
  for (int line = 0; line < 100; ++line) text += "line " + std::to_string(line) + "\n";
  InfoTextPanel* panel = Panel("Ledger", text);
  panel->Open();
  Application::Step();
  engine::Input::source().BeginTouch(0, {640, 300});
  // Each touch event gets its own frame, so that the panel sees the start before the move and can
  // measure the difference.
  Application::Step();
  engine::Input::source().MoveTouch(0, {640, 340});
  Application::Step();
  // The touch went from y = 300 to 340 and the text follows one to one; going back to 320 takes 20
  // off again.
  EXPECT_FLOAT_EQ(panel->scrollPosition.y, 40);
  engine::Input::source().MoveTouch(0, {640, 320});
  Application::Step();
  EXPECT_FLOAT_EQ(panel->scrollPosition.y, 20) << "and a downward one back";
}

TEST_F(InfoTextPanelTest, ALanguageOutsideTheEightShowsOnlyTheBoxAndTheCloseButton) {
  Panel("Sign", "Keep out")->Open();
  LanguageSelector::languageIndex = 8;
  Application::Step();
  const engine::GUIPassRecord& pass = GUIRecord::LastPass();
  EXPECT_EQ(pass.Count(GUICallKind::Box), 1);
  EXPECT_EQ(pass.Count(GUICallKind::Label), 0);
  EXPECT_NE(CloseButton(), nullptr);
}

TEST_F(InfoTextPanelTest, OnlyThePanelOpenedLastDraws) {
  InfoTextPanel* first = Panel("First", "one");
  InfoTextPanel* second = Panel("Second", "two");
  first->Open();
  // Takes the slot from the first panel without closing it.
  second->Open();
  Application::Step();
  const engine::GUIPassRecord& pass = GUIRecord::LastPass();
  EXPECT_EQ(pass.Count(GUICallKind::Button), 1);
  EXPECT_EQ(pass.Find(GUICallKind::Label, "one"), nullptr);
  EXPECT_EQ(CloseButton()->owner.get(), second);

  // Closing the second empties the slot and does not hand it back, so nothing draws until the
  // first is opened again, although its isOpen is still true.
  GUIRecord::Click(CloseButton()->rect);
  EXPECT_TRUE(first->isOpen) << "the first stays open but is not current";
  Application::Step();
  EXPECT_EQ(GUIRecord::LastPass().Count(GUICallKind::Box), 0);
  first->Open();
  Application::Step();
  EXPECT_NE(GUIRecord::LastPass().Find(GUICallKind::Label, "one"), nullptr);
}

}  // namespace info_text_panel_test
