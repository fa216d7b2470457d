/*
 * Checks the dialogue nodes and their manager on a panel built in code, with no scene file. A test
 * adds nodes to the dialogue object, calls Begin to start them through the relay, then uses
 * Continue or Pick to raise a request and step the frame in which the current node takes it.
 * Requests, the current node id, the owner and the text speed are static members of DialogueNode,
 * shared by all nodes. The tests therefore check both this shared state and what the panel,
 * sources and sprites show.
 */
#include "InteractionFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "interaction/dialogue/DialogueAdvanceButton.h"
#include "interaction/dialogue/DialogueAnswerTrigger.h"
#include "interaction/dialogue/DialogueManager.h"
#include "interaction/dialogue/DialogueNode.h"
#include "interaction/relays/MessageRelay.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

#include <string>

namespace dialogue_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using interaction::DialogueManager;
using interaction::DialogueNode;
using progress::KeyBindingsController;
using progress::LanguageSelector;

// The scene's dialogue panel (line and answer modes, four answer buttons, two sources) and a
// dialogue object with a relay; each test adds the nodes it needs.
class DialogueTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    // Starts locked so that opening a dialogue has a visible effect on the cursor, and the end has
    // a state to give back.
    KeyBindingsController::cursorLocked = true;
    GameObject* ui = GameObject::Create("Dialogue UI");
    manager = ui->AddComponent<DialogueManager>();
    manager->panel = GameObject::Create("Panel");
    manager->lineModeObject = GameObject::Create("Continue");
    manager->answerModeObject = GameObject::Create("Answers");
    // No name text is set here, so a speaker's name goes in front of the line; tests that want it
    // apart set nameText themselves.
    manager->lineText = line = GameObject::Create("Line")->AddComponent<engine::Text>();
    for (int k = 0; k < 4; ++k) {
      GameObject* button = GameObject::Create("Answer " + std::to_string(k + 1));
      // Answer numbers count from 0 while the object names count from 1: "Answer 1" asks for
      // answer 0.
      button->AddComponent<interaction::DialogueAnswerTrigger>()->answerNumber = k;
      manager->answerButtons[static_cast<size_t>(k)] = button;
      manager->answerLabels[static_cast<size_t>(k)] = button->AddComponent<engine::Text>();
    }
    manager->voiceSource = voice = GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    manager->secondSource = second = GameObject::Create("Second")->AddComponent<engine::AudioSource>();
    dialogue = GameObject::Create("Old man");
    relay = dialogue->AddComponent<interaction::MessageRelay>();
  }

  // Starts the manager (after the test's settings) and the dialogue through its relay.
  void Begin() {
    Application::Step();
    // GetComponent gives the first node on the object, so the node a test wants to start with must
    // be added first, and before Begin.
    relay->target = dialogue->GetComponent<DialogueNode>();
    relay->Relay();
  }

  // Adds a node to the given object, or to the shared dialogue object without one. The speaker is
  // cleared so that the line shows alone, and the German text differs by its suffix, which makes a
  // language change visible.
  DialogueNode* Line(int id, const std::string& english, int next, GameObject* on = nullptr) {
    DialogueNode* node = (on ? on : dialogue)->AddComponent<DialogueNode>();
    node->nodeId = id;
    node->speakerName = "";
    node->lineTexts = {};
    node->lineTexts.english = english;
    node->lineTexts.german = english + " (de)";
    node->nextNodeId = next;
    return node;
  }

  // Builds on Line with an empty text and then switches the mode. The two lists match by position:
  // with {"Left", "Right"} and {5, 7}, answer 1 reads "Right" and leads to node 7. Neither list
  // may be longer than the node's arrays, as the index is not checked here.
  DialogueNode* Answers(int id, std::initializer_list<const char*> texts, std::initializer_list<int> next) {
    DialogueNode* node = Line(id, "", 0);
    node->nodeMode = DialogueNode::kAnswerMode;
    int k = 0;
    for (const char* text : texts) node->answerTextsByLanguage[static_cast<size_t>(k++)].english = text;
    k = 0;
    for (int id2 : next) node->answerNextIds[static_cast<size_t>(k++)] = id2;
    return node;
  }

  // A temporary button is enough because the request is a static flag, not state of the button.
  // The step gives the current node its frame to take it.
  static void Continue() {
    interaction::DialogueAdvanceButton().RequestAdvance();
    Application::Step();
  }
  GameObject* AnswerButton(int k) const { return manager->answerButtons[static_cast<size_t>(k)].get(); }
  // k chooses the button, but the answer asked for is the trigger's own answerNumber, which a test
  // may change.
  void Pick(int k) {
    AnswerButton(k)->GetComponent<interaction::DialogueAnswerTrigger>()->RequestAnswer();
    Application::Step();
  }

  DialogueManager* manager = nullptr;
  engine::Text* line = nullptr;
  engine::AudioSource* voice = nullptr;
  engine::AudioSource* second = nullptr;
  GameObject* dialogue = nullptr;
  interaction::MessageRelay* relay = nullptr;
};

TEST_F(DialogueTest, TheTypewriterTypesTwentyCharactersInOneSecondAtTheDefaultSpeed) {
  // Waits end on frames: with frames a hair longer than a character's time, the rounding of the
  // clock never makes a wait take a second frame, and each frame types one character.
  Application::SetFrameDelta(0.0501f);
  manager->typewriter = true;
  Line(0, "abcdefghijklmnopqrst", 0);
  Begin();
  // This frame opens the panel and types nothing yet, so the count of characters starts with the
  // frames after it.
  Application::Step();
  EXPECT_EQ(line->text(), "");
  EXPECT_TRUE(manager->panel->activeSelf());
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
  EXPECT_FALSE(KeyBindingsController::cursorLocked);
  // At 0.05 s a character and one character a frame, 19 frames of 0.0501 s type 19 characters; the
  // twentieth frame ends at 1.002 s and completes the line.
  Application::StepFrames(19);
  EXPECT_EQ(line->text(), "abcdefghijklmnopqrs") << "0.95 s";
  Application::Step();
  EXPECT_EQ(line->text(), "abcdefghijklmnopqrst") << "1.002 s";
}

TEST_F(DialogueTest, TypingGoesByCharactersAndTheNameLeadsTheLineWithoutANameText) {
  manager->typewriter = true;
  DialogueNode* node = Line(0, "Привет", 0);
  node->speakerName = "Ольга";
  Begin();
  // Long enough at 0.05 s a character for a few characters, but not for the whole line.
  Application::StepSeconds(0.16f);
  const std::string shown = line->text();
  EXPECT_FALSE(shown.empty());
  // rfind from position 0 can match only at the very start, so a result of 0 means that the shown
  // text begins the full line.
  EXPECT_EQ(std::string("Ольга: Привет").rfind(shown, 0), 0u) << "a whole-character prefix: " << shown;
  // The line has 13 characters with the name and its separator, about 0.65 s of typing; the extra
  // time covers waits that end on frames.
  Application::StepSeconds(1.0f);
  EXPECT_EQ(line->text(), "Ольга: Привет");
}

TEST_F(DialogueTest, TextSpeedAndVolumesComeFromTheStoreWhenItHasThem) {
  struct Case {
    bool stored;
    float speed;
    float voiceVolume;
    float secondVolume;
  };
  // The first case stores nothing and expects the default speed and full volume; the second
  // expects each stored value in its own place, so a mix-up of the two volume keys would show.
  for (Case c : {Case{false, 0.05f, 1.0f, 1.0f}, Case{true, 0.2f, 0.25f, 0.5f}}) {
    SCOPED_TRACE(c.stored);
    // Clears the store and both volumes, so that no case passes on values left by another.
    PlayerPrefs::DeleteAll();
    voice->SetVolume(1);
    second->SetVolume(1);
    if (c.stored) {
      PlayerPrefs::SetFloat(DialogueManager::kTextSpeedKey, c.speed);
      PlayerPrefs::SetFloat(DialogueManager::kVoiceVolumeKey, c.voiceVolume);
      PlayerPrefs::SetFloat(DialogueManager::kSecondVolumeKey, c.secondVolume);
    }
    // Called by hand, without stepping a frame, so the same manager can be started again for each
    // case after the store has changed.
    manager->Start();
    manager->Update();
    EXPECT_FLOAT_EQ(DialogueNode::textSpeed, c.speed);
    EXPECT_FLOAT_EQ(voice->volume(), c.voiceVolume);
    EXPECT_FLOAT_EQ(second->volume(), c.secondVolume);
  }
}

TEST_F(DialogueTest, AnswerButtonsShowTheirTextsAndHideEmptyAndBlankAnswers) {
  // The ids 1 to 4 have no nodes; that is fine here because no answer is picked.
  Answers(0, {"Yes", "", DialogueNode::kBlankAnswer, "No"}, {1, 2, 3, 4});
  Begin();
  Application::Step();
  EXPECT_FALSE(manager->lineModeObject->activeSelf());
  EXPECT_TRUE(manager->answerModeObject->activeSelf());
  EXPECT_EQ(line->text(), "");
  const bool shown[] = {true, false, false, true};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(AnswerButton(k)->activeSelf(), shown[k]) << k;
  EXPECT_EQ(manager->answerLabels[0]->text(), "Yes");
  EXPECT_EQ(manager->answerLabels[3]->text(), "No");
}

TEST_F(DialogueTest, AnAnswerJumpsToItsNodeWithoutAdvancingAndTheLatchesStay) {
  DialogueNode* question = Answers(0, {"Left", "Right"}, {5, 7});
  // 6000 samples at 44100 a second last about 0.14 s, so the half second waited below outlasts the
  // clip, and a source playing after that could only have been started again.
  question->voiceClip = engine::AudioClip::Create("which way", 6000, 1, 44100);
  Line(7, "Right it is.", 0);
  Begin();
  Application::Step();
  EXPECT_TRUE(voice->isPlaying());
  // Answer 1 leads to the second id, 7. Node 5 is left out because the test does not go there.
  Pick(1);
  EXPECT_EQ(DialogueNode::currentNodeId, 7);
  EXPECT_FALSE(DialogueNode::answerRequested[1]);
  EXPECT_TRUE(question->voicePlayed) << "an answer does not advance";
  EXPECT_EQ(line->text(), "Right it is.");

  Application::StepSeconds(0.5f);
  // Node 7 leads back to id 0, the question. Its voicePlayed latch was not cleared when it was
  // left by an answer, so the clip stays silent this time.
  Continue();
  EXPECT_TRUE(question->IsCurrent());
  EXPECT_FALSE(voice->isPlaying()) << "shown again through a line: its clip stays played";

  // Answer 0 would lead to id 5, so an id that is still 0 after the pick shows that the number 4
  // was ignored.
  AnswerButton(0)->GetComponent<interaction::DialogueAnswerTrigger>()->answerNumber = 4;
  Pick(0);
  EXPECT_EQ(DialogueNode::currentNodeId, 0) << "an answer number outside 0 to 3 asks for nothing";
}

TEST_F(DialogueTest, AnAdvanceAskedBeforeAnyNodeShowsIsTakenByTheFirstCurrentNode) {
  // Node 1 leads to itself, so the dialogue has somewhere to stay once the early request has moved
  // it on.
  Line(0, "First.", 1);
  Line(1, "Second.", 1);
  interaction::DialogueAdvanceButton().RequestAdvance();
  Application::StepFrames(3);
  EXPECT_TRUE(DialogueNode::advanceRequested) << "no node is current: the request waits";
  // Begin steps its frame before the relay fires, so the request waits through that one too and is
  // taken in the next step, when node 0 is current.
  Begin();
  Application::Step();
  EXPECT_FALSE(DialogueNode::advanceRequested);
  EXPECT_EQ(DialogueNode::currentNodeId, 1);
  // The id changes in one frame and the new node shows its line in the next.
  Application::Step();
  EXPECT_EQ(line->text(), "Second.");
}

TEST_F(DialogueTest, ANodeThatLeadsToItselfShowsAgainAndPlaysItsClipsAgain) {
  DialogueNode* node = Line(0, "Again.", 0);
  // Both clips last one second, so after 1.5 s they have run out while the node is still showing;
  // silence then proves that the latch stops a replay.
  node->voiceClip = engine::AudioClip::Create("voice", 44100, 1, 44100);
  node->secondClip = engine::AudioClip::Create("steps", 44100, 1, 44100);
  Begin();
  Application::Step();
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  Application::StepSeconds(1.5f);
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_TRUE(node->voicePlayed) << "once per showing";
  // Advancing clears the latch in this frame, even though the id stays 0; the clips start again in
  // the frame after it.
  Continue();
  EXPECT_EQ(DialogueNode::currentNodeId, 0);
  EXPECT_FALSE(node->voicePlayed);
  Application::Step();
  EXPECT_TRUE(node->IsCurrent());
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_EQ(line->text(), "Again.");
}

TEST_F(DialogueTest, WithoutTheTypewriterALanguageChangeShowsAtTheNextFrame) {
  DialogueNode* node = Line(0, "Hello.", 0);
  // With a name text of its own the speaker's name goes there, and the line is expected without
  // the "Anna: " in front.
  manager->nameText = GameObject::Create("Name")->AddComponent<engine::Text>();
  node->speakerName = "Anna";
  node->textColour = engine::Color(1, 0, 0, 1);
  Begin();
  Application::Step();
  EXPECT_EQ(line->text(), "Hello.");
  EXPECT_EQ(manager->nameText->text(), "Anna");
  EXPECT_EQ(line->color(), engine::Color(1, 0, 0, 1));
  // Index 3 selects the German text; the node is not restarted, so the line must be read again
  // while it shows.
  LanguageSelector::languageIndex = 3;
  Application::Step();
  EXPECT_EQ(line->text(), "Hello. (de)");
  LanguageSelector::languageIndex = 9;
  Application::Step();
  EXPECT_EQ(line->text(), "Hello. (de)") << "an index outside 0 to 7 shows nothing new";
}

TEST_F(DialogueTest, TheEndClosesResetsTheStateAndGivesCursorAndPlayBack) {
  // Sets every end action at once, to check that they all run in the single frame stepped by
  // Continue and that none keeps another from running, not even the destruction of the node's own
  // object.
  DialogueNode* last = Line(0, "Farewell.", 0);
  last->endsHere = true;
  last->resetColourAtEnd = true;
  last->resetColour = engine::Color(0, 0, 1, 1);
  GameObject* glow = GameObject::Create("Lantern glow");
  last->hideOnClose = glow;
  last->notifyWhenContinued = true;
  last->endMessageTarget = GameObject::Create("Gate");
  // The recorder notes a message as object name, dot, message name, which gives "Gate.Opened"
  // below.
  last->endMessageTarget->AddComponent<interaction_test::MessageRecorder>();
  last->endMessage = "Opened";
  last->destroyWhenContinued = true;
  last->objectToDestroy = GameObject::Create("Ghost");
  last->destroyOwnObject = true;
  Begin();
  Application::Step();
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
  Continue();
  // From here the test leaves last and dialogue alone, since their object was destroyed by the
  // end.
  EXPECT_FALSE(DialogueNode::dialogueActive);
  EXPECT_EQ(DialogueNode::currentNodeId, 0);
  EXPECT_FALSE(DialogueNode::dialogueOwner);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
  EXPECT_EQ(line->text(), "");
  EXPECT_EQ(line->color(), engine::Color(0, 0, 1, 1));
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_EQ(TakeReceived(), std::vector<std::string>{"Gate.Opened"});
  EXPECT_EQ(GameObject::Find("Ghost"), nullptr);
  EXPECT_EQ(GameObject::Find("Old man"), nullptr);
  // The panel is still left to the manager after the end and is hidden in the next frame.
  Application::Step();
  EXPECT_FALSE(manager->panel->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DialogueTest, ContinuingElsewhereArmsTheFirstNodeOfTheNextObject) {
  DialogueNode* handOver = Line(0, "Ask my brother.", 0);
  handOver->endsHere = true;
  handOver->continueElsewhere = true;
  GameObject* brother = GameObject::Create("Brother");
  handOver->nextDialogueObject = brother;
  // Both objects have a node 0, so the id alone cannot tell them apart; the checks below go by the
  // owner and the armed flags.
  DialogueNode* first = Line(0, "Yes?", 1, brother);
  DialogueNode* later = Line(1, "Later.", 1, brother);
  // Deactivated after its nodes are added, so the hand-over has to switch the object on.
  brother->SetActive(false);
  Begin();
  Application::Step();
  Continue();
  EXPECT_TRUE(DialogueNode::dialogueActive);
  EXPECT_EQ(DialogueNode::dialogueOwner.get(), brother);
  EXPECT_TRUE(brother->activeSelf());
  EXPECT_TRUE(first->armed);
  EXPECT_FALSE(later->armed) << "only the first node of the object is armed";
  EXPECT_FALSE(dialogue->activeSelf()) << "handed over and not destroyed: deactivated";
  EXPECT_FALSE(handOver->armed);
  Application::Step();
  EXPECT_EQ(line->text(), "Yes?");
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
}

TEST_F(DialogueTest, MoveTintAndTurnTweensReachTheirEnds) {
  DialogueNode* node = Line(0, "Look.", 0);
  GameObject* door = GameObject::Create("Door");
  GameObject* hinge = GameObject::Create("Hinge");
  // The hinge stands at x = 10, so a position taken as world space would leave the door at a local
  // x of -10 instead of 0.
  door->transform()->SetParent(hinge->transform(), false);
  hinge->transform()->SetPosition(Vector3(10, 0, 0));
  engine::SpriteRenderer* portrait = GameObject::Create("Portrait")->AddComponent<engine::SpriteRenderer>();
  portrait->SetColor(engine::Color(0.5f, 0.25f, 1, 1));
  node->moveObjects = true;
  // Targets, end values and times are parallel lists: entry k of each describes one tween.
  node->moveTargets = {door};
  node->movePositions = {Vector3(0, 2, 0)};
  node->moveTimes = {0.5f};
  node->fadeSprites = true;
  node->fadeRenderers = {portrait};
  node->fadeAlphas = {0.25f};
  node->fadeTimes = {0.5f};
  node->turnObjects = true;
  node->turnTargets = {hinge};
  node->turnAngles = {Vector3(0, 90, 0)};
  node->turnTimes = {0.5f};
  Begin();
  // Twice the tween time, so the values read below are end values and not steps on the way.
  Application::StepSeconds(1.0f);
  EXPECT_EQ(door->transform()->localPosition(), Vector3(0, 2, 0)) << "local space";
  // The tint is read from the material. Only the alpha was asked to change, so red must still be
  // 0.5.
  const engine::Color tint = portrait->material()->color();
  EXPECT_FLOAT_EQ(tint.a, 0.25f);
  EXPECT_FLOAT_EQ(tint.r, 0.5f);
  EXPECT_NEAR(hinge->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DialogueTest, LeavingANodeMidLineLeavesOnlyTheNewLine) {
  manager->typewriter = true;
  Line(0, "This first line is rather long to type.", 1);
  Line(1, "Short.", 1);
  Begin();
  // About six of the 39 characters are typed when the node is left.
  Application::StepSeconds(0.3f);
  Continue();
  // The rest of the old line would need about 1.7 s more, so typing that was not stopped would
  // have shown up in the text by now.
  Application::StepSeconds(2.5f);
  EXPECT_EQ(line->text(), "Short.");
}

// The scene binds the continue control by the entry's name.
using DialogueAdvanceButtonTest = lantern_test::EngineTest;
TEST_F(DialogueAdvanceButtonTest, RaisesTheDialogueRequestByName) {
  GameObject* button = GameObject::Create("Continue");
  button->AddComponent<interaction::DialogueAdvanceButton>();
  Application::Step();
  EXPECT_FALSE(DialogueNode::advanceRequested);
  // The method is found by its name as a string, so renaming it would compile and still break the
  // scene's button.
  button->SendMessage("RequestAdvance");
  EXPECT_TRUE(DialogueNode::advanceRequested);
}

}  // namespace dialogue_test
