/*
 * Follows a passage from its question through the fade to the arrival, either at a spot in the
 * same level or in another scene. Using the passage opens a panel, frees the cursor and stops
 * play; the panel's controls then confirm or cancel through key relays. Confirming closes the
 * panel and starts the fade, and the passage acts in a later frame, once it sees the screen
 * covered. The open panel, the cursor lock and the right to play are static state shared by the
 * passage, its relays and these tests.
 */
#include "InteractionFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "interaction/doors/InteractKeyRelay.h"
#include "interaction/doors/ScriptedSequenceA.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/levels/ScreenFader.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

namespace scripted_sequence_a_test {

using engine::Application;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;
using interaction::InteractKeyRelay;
using interaction::ScriptedSequenceA;
using progress::KeyBindingsController;
using progress::ScreenFader;
using Words = interaction::InteractionVocabulary;

// The length of one frame, used as the tolerance for measured times, since a change can only be
// seen at the end of a frame.
constexpr float kFrame = 1.0f / 60;
const Vector3 kLanding(4, 0, 9);

// A trapdoor that asks before it takes the player down to the landing, with the panel's two
// controls and the camera's fader.
class ScriptedSequenceATest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    // Starts from the state of normal play, so that a cursor freed by the panel and locked again
    // by closing it both show as changes.
    KeyBindingsController::cursorLocked = true;
    fader = GameObject::Create(ScriptedSequenceA::kFaderObject)->AddComponent<ScreenFader>();
    // The screen starts clear. A fader left covered would let a confirmed passage move the player
    // without any fade to wait for.
    fader->alpha = 0;
    walker = GameObject::Create("Player");
    walker->SetTag(progress::GameTags::kPlayer);
    walkerCollider = walker->AddComponent<engine::BoxCollider>();
    panel = GameObject::Create("Panel");
    confirm = GameObject::Create("Yes")->AddComponent<InteractKeyRelay>();
    cancel = GameObject::Create("No")->AddComponent<InteractKeyRelay>();
    cancel->relayMode = InteractKeyRelay::kCancel;
    // The controls hang under the panel, so closing it takes them out of play too and their keys
    // stop working. The confirm control keeps the relay's default mode; only the cancel control
    // needs its mode set.
    confirm->transform()->SetParent(panel->transform(), false);
    cancel->transform()->SetParent(panel->transform(), false);

    GameObject* go = GameObject::Create("Trapdoor");
    // Kept inactive until the destination, the panel and the texts are set, because the start that
    // runs in the step below needs the panel in order to close it.
    go->SetActive(false);
    passage = go->AddComponent<ScriptedSequenceA>();
    passage->destination = ScriptedSequenceA::kMovePlayer;
    passage->arrivalPosition = kLanding;
    passage->questionPanel = panel;
    passage->panelTexts.english = "Climb down?";
    go->SetActive(true);
    Application::Step();
  }
  // The three things that closing must undo together, whichever way the player answered: the panel
  // is hidden, the cursor is locked and no sequence is registered as current. The right to play is
  // left out because it differs: cancelling returns it at once, confirming holds it back.
  bool PanelClosedWithCursorLocked() const {
    return !panel->activeSelf() && KeyBindingsController::cursorLocked && !ScriptedSequenceA::currentSequence;
  }

  ScreenFader* fader = nullptr;
  GameObject* walker = nullptr;
  engine::BoxCollider* walkerCollider = nullptr;
  GameObject* panel = nullptr;
  InteractKeyRelay* confirm = nullptr;
  InteractKeyRelay* cancel = nullptr;
  ScriptedSequenceA* passage = nullptr;
};

TEST_F(ScriptedSequenceATest, StartFindsTheFaderAndClosesThePanel) {
  EXPECT_EQ(passage->fader.get(), fader);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(passage->waitingForFade);
}

TEST_F(ScriptedSequenceATest, ConfirmingMovesThePlayerOnceCoveredAndGivesPlayBackASecondLater) {
  passage->gameObject()->SendMessage(Words::kUse);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(KeyBindingsController::cursorLocked);
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
  EXPECT_EQ(ScriptedSequenceA::currentSequence.get(), passage->gameObject());
  EXPECT_EQ(Label(), "Climb down?");

  // The key reaches both relays under the open panel, and only the confirming one answers to it.
  // The panel closes at once, but play stays stopped until the move is over.
  Tap(KeyCode::M);
  EXPECT_TRUE(PanelClosedWithCursorLocked());
  EXPECT_EQ(Label(), "");
  EXPECT_TRUE(passage->waitingForFade);
  EXPECT_EQ(fader->fadeDirection, ScreenFader::kFadeOut);
  EXPECT_FALSE(KeyBindingsController::gameplayActive);

  // The fader reaches full cover in this frame, after the passage has had its turn, so the move
  // comes one frame later. A change to the order of the two would show up here.
  ASSERT_TRUE(SecondsUntil([&] { return fader->alpha == 1.0f; }));
  EXPECT_NE(walker->transform()->localPosition(), kLanding) << "the passage sees the covered screen next frame";
  Application::Step();
  EXPECT_EQ(walker->transform()->localPosition(), kLanding);
  EXPECT_EQ(fader->fadeDirection, ScreenFader::kFadeIn);
  EXPECT_FALSE(passage->waitingForFade);
  // The clock starts at the frame of the move, so the second is counted from the arrival and not
  // from the key press.
  const auto back = SecondsUntil([] { return KeyBindingsController::gameplayActive; });
  ASSERT_TRUE(back);
  EXPECT_NEAR(*back, 1.0f, kFrame);
}

TEST_F(ScriptedSequenceATest, CancelRestoresAtOnceAndTheControlsThenDoNothing) {
  // Opens the panel by a direct call instead of the use message; both lead to the same open panel.
  passage->OpenPanel();
  // The cancel control's pointer press.
  cancel->gameObject()->SendMessage(Words::kMouseDown);
  EXPECT_TRUE(PanelClosedWithCursorLocked());
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
  EXPECT_EQ(Label(), "");
  EXPECT_FALSE(passage->waitingForFade);

  // Two ways to answer a closed panel: the key, which an inactive relay does not hear, and a
  // direct Activate, which gets past that. The second shows that the passage itself ignores an
  // answer when no panel is open.
  Tap(KeyCode::M);
  confirm->Activate();
  EXPECT_FALSE(passage->waitingForFade) << "no panel is open";
  EXPECT_NE(fader->fadeDirection, ScreenFader::kFadeOut);
}

TEST_F(ScriptedSequenceATest, ThePlayerPassesOnTouchingTheTriggerOnlyInTriggerEntry) {
  // The plain mode runs first, while nothing is waiting yet, so its expected false cannot come
  // from an earlier pass. In trigger mode the fade starts without a question.
  for (int entryMode : {0, ScriptedSequenceA::kTriggerEntry}) {
    SCOPED_TRACE(entryMode);
    passage->entryMode = entryMode;
    passage->OnTriggerEnter(walkerCollider);
    EXPECT_EQ(passage->waitingForFade, entryMode == ScriptedSequenceA::kTriggerEntry);
    EXPECT_EQ(fader->fadeDirection == ScreenFader::kFadeOut, entryMode == ScriptedSequenceA::kTriggerEntry);
    EXPECT_TRUE(KeyBindingsController::gameplayActive) << "the player keeps control";
  }
  // Only the player passes.
  passage->waitingForFade = false;
  passage->OnTriggerEnter(GameObject::Create("Rat")->AddComponent<engine::BoxCollider>());
  EXPECT_FALSE(passage->waitingForFade);
}

TEST_F(ScriptedSequenceATest, WithoutThePromptLabelThePanelNeverTouchesTheLine) {
  passage->usePromptLabel = false;
  // A line some other script has written. Opening, cancelling and confirming each get a chance to
  // overwrite or clear it.
  promptLabel->SetText("Aim");
  passage->OpenPanel();
  passage->Cancel();
  passage->OpenPanel();
  passage->Confirm();
  EXPECT_EQ(Label(), "Aim");
}

// The passage as a level has it: read from its scene file, it asks in the player's language and
// loads the cellar once the screen is covered.
TEST_F(ScriptedSequenceATest, APassageReadFromItsSceneLoadsTheNextScene) {
  const auto scenes = lantern_test::TestsDir() / "interaction/data/scenes";
  engine::SceneManager::SetBuildList({scenes / "passage.json", scenes / "cellar.json"});
  engine::SceneManager::LoadScene("passage");
  // Two frames bring the scene in and run its starts. The log is cleared afterwards, so the error
  // count at the end covers the passage's own work only.
  Application::StepFrames(2);
  log.Clear();
  progress::LanguageSelector::languageIndex = 3;
  GameObject* stairs = GameObject::Find("CellarStairs");
  ASSERT_NE(stairs, nullptr);
  // In language 3 the scene gives no description, and the line stays empty instead of falling back
  // to English. The same message in language 0 shows the text.
  stairs->SendMessage(Words::kActionD);
  EXPECT_EQ(progress::LanguageSelector::messageText->text(), "");
  progress::LanguageSelector::languageIndex = 0;
  stairs->SendMessage(Words::kActionD);
  EXPECT_EQ(progress::LanguageSelector::messageText->text(), "Stairs down to the cellar.");
  // Lets the scene's opening fade run partway: 1 - 0.6 * 0.5 = 0.7. Confirming then turns the fade
  // round from there, which leaves 0.3 to cover.
  Application::StepSeconds(0.6f);

  progress::LanguageSelector::languageIndex = 3;
  stairs->SendMessage(Words::kUse);
  EXPECT_EQ(progress::LanguageSelector::messageText->text(), "In den Keller gehen?");
  Tap(KeyCode::M);
  // At 0.5 a second the remaining 0.3 takes 0.6 seconds. The three frames of tolerance leave room
  // for the key press, the passage noticing the cover and the load itself.
  const auto loaded = SecondsUntil([] { return Application::loadedLevelName() == "cellar"; });
  ASSERT_TRUE(loaded);
  EXPECT_NEAR(*loaded, 0.3f / 0.5f, 3 * kFrame) << "from alpha 0.7 at 0.5 a second";
  EXPECT_NE(GameObject::Find("Cellar"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace scripted_sequence_a_test
