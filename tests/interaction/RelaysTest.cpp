/*
 * Checks small relay components that pass a trigger, a use message or a start on to another
 * object: dialogue starters, activators, a turn trigger, a delayed scene load, close-up enter and
 * leave buttons, and a paged panel. Most cases call a trigger callback or send a message directly,
 * then read the state of the target. Dialogue and cursor state live in static members shared
 * between components, so the tests set them explicitly before relying on them. A player collider
 * and a rat collider serve as the accepted and the rejected visitor.
 */
#include "InteractionFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "interaction/buttons/SpriteMaterialButton.h"
#include "interaction/dialogue/DialogueNode.h"
#include "interaction/doors/ScriptedEventC.h"
#include "interaction/examine/PanelSwitchButton.h"
#include "interaction/examine/PanelSwitcher.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "interaction/relays/ActivationToggle.h"
#include "interaction/relays/ColliderActivator.h"
#include "interaction/relays/DelayedActivator.h"
#include "interaction/relays/MessageRelay.h"
#include "interaction/relays/TagTriggerRelay.h"
#include "interaction/relays/TaggedObjectActivator.h"
#include "player/KeyToggledBehaviour.h"
#include "progress/levels/ScreenFader.h"
#include "progress/saved/GameTags.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"

#include <functional>
#include <string>

namespace relays_test {

using engine::Application;
using engine::GameObject;
using interaction::DialogueNode;
using progress::KeyBindingsController;
using progress::LanguageSelector;

// The player (tagged, with its key-toggled light and a collider), a rat that is not the player,
// and a dialogue object with one node.
class RelaysTest : public interaction_test::InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    walker = GameObject::Create("Player");
    walker->SetTag(progress::GameTags::kPlayer);
    walkerCollider = walker->AddComponent<engine::BoxCollider>();
    torch = walker->AddComponent<player::KeyToggledBehaviour>();
    ratCollider = GameObject::Create("Rat")->AddComponent<engine::BoxCollider>();
    dialogue = GameObject::Create("Old man");
    node = dialogue->AddComponent<DialogueNode>();
  }

  // Whether BeginDialogue reached the node with this relay's object as the owner.
  bool Started(const GameObject* owner) const {
    // The three parts are set apart on purpose: the node itself must be armed, the shared flag
    // must be up, and the owner must be the object that carries the relay, not the node's object
    // or the player.
    return node->armed && DialogueNode::dialogueActive && DialogueNode::dialogueOwner.get() == owner;
  }
  // The flag and the owner are static, so they would carry over from one case to the next and make
  // a relay look blocked or successful when it was not.
  void ResetDialogue() const {
    node->armed = false;
    DialogueNode::dialogueActive = false;
    DialogueNode::dialogueOwner = nullptr;
  }

  GameObject* walker = nullptr;
  engine::Collider* walkerCollider = nullptr;
  engine::Collider* ratCollider = nullptr;
  player::KeyToggledBehaviour* torch = nullptr;
  GameObject* dialogue = nullptr;
  DialogueNode* node = nullptr;
};

TEST_F(RelaysTest, OnlyTheStartRelayBeginsADialogueWhileOneRuns) {
  auto* byUse = dialogue->AddComponent<interaction::MessageRelay>();
  auto* byTrigger = dialogue->AddComponent<interaction::MessageRelayOnTrigger>();
  byUse->target = byTrigger->target = node;
  struct Case {
    const char* name;
    std::function<void()> relay;
  };
  const Case cases[] = {
      {"use", [&] { dialogue->SendMessage(interaction::InteractionVocabulary::kUse); }},
      {"trigger enter", [&] { byTrigger->OnTriggerEnter(walkerCollider); }},
      {"trigger stay", [&] { byTrigger->OnTriggerStay(walkerCollider); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetDialogue();
    c.relay();
    EXPECT_TRUE(Started(dialogue));
    // Just the traces of the first start are wiped; dialogueActive stays true. The second call
    // therefore meets a running dialogue, and any new start would show up in armed or in the
    // owner.
    node->armed = false;
    DialogueNode::dialogueOwner = nullptr;
    c.relay();
    EXPECT_FALSE(node->armed) << "a dialogue runs";
    EXPECT_FALSE(DialogueNode::dialogueOwner);
  }

  ResetDialogue();
  byTrigger->OnTriggerEnter(ratCollider);
  byTrigger->OnTriggerStay(ratCollider);
  EXPECT_FALSE(DialogueNode::dialogueActive) << "only the player counts";

  DialogueNode::dialogueActive = true;
  GameObject* other = GameObject::Create("Prologue");
  // The object stays inactive while the relay is added and given its target, so the relay's start
  // runs with the target already set.
  other->SetActive(false);
  other->AddComponent<interaction::MessageRelayOnStart>()->target = node;
  other->SetActive(true);
  Application::Step();
  EXPECT_TRUE(Started(other)) << "the start relay sends over a running dialogue";

  // Two relays now lack a target: the new start relay, which runs on the next step, and byUse,
  // which is called by hand. Neither may raise the dialogue flag or log an error.
  ResetDialogue();
  dialogue->AddComponent<interaction::MessageRelayOnStart>();
  byUse->target = nullptr;
  byUse->Relay();
  Application::Step();
  EXPECT_FALSE(DialogueNode::dialogueActive) << "relays without a target do nothing";
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Enter and stay follow different rules. Enter does its work even when the target is already
// active, while stay acts just when the target is inactive, so a player who remains in the zone
// does not repeat the work each frame. Both are ignored for the rat and while a dialogue runs.
TEST_F(RelaysTest, TheActivatorEntersAgainOverAnActiveTargetAndStaysOffItWhileItIsActive) {
  auto* activator = GameObject::Create("Cupboard zone")->AddComponent<interaction::TaggedObjectActivator>();
  GameObject* note = GameObject::Create("Note");
  GameObject* dust = GameObject::Create("Dust");
  activator->target = note;
  // The empty entry shows that a gap in the list is skipped without an error.
  activator->deactivateList = {dust, nullptr};
  activator->writeToPlayer = true;
  auto* lamp = GameObject::Create("Lamp")->AddComponent<engine::Light>();
  activator->playerValue = lamp;

  activator->OnTriggerStay(walkerCollider);
  EXPECT_TRUE(dust->activeSelf()) << "staying next to an active target does nothing";
  EXPECT_EQ(torch->light.get(), nullptr);
  activator->OnTriggerEnter(walkerCollider);
  EXPECT_TRUE(note->activeSelf());
  EXPECT_FALSE(dust->activeSelf());
  EXPECT_EQ(torch->light.get(), lamp);

  // Puts both objects back to the opposite of what the activator produces, so that any unwanted
  // run in the next checks would be visible.
  dust->SetActive(true);
  note->SetActive(false);
  for (engine::Collider* rat : {ratCollider}) {
    activator->OnTriggerEnter(rat);
    activator->OnTriggerStay(rat);
  }
  EXPECT_FALSE(note->activeSelf()) << "only the player counts";
  DialogueNode::dialogueActive = true;
  activator->OnTriggerStay(walkerCollider);
  activator->OnTriggerEnter(walkerCollider);
  EXPECT_FALSE(note->activeSelf()) << "a dialogue runs";
  // With the dialogue over, stay alone is enough to activate the note. A player who was already
  // standing in the zone does not have to leave and enter again.
  DialogueNode::dialogueActive = false;
  activator->OnTriggerStay(walkerCollider);
  EXPECT_TRUE(note->activeSelf());
  EXPECT_FALSE(dust->activeSelf());

  // A player without the light component is skipped, not an error.
  GameObject::DestroyImmediate(torch);
  note->SetActive(false);
  activator->OnTriggerEnter(walkerCollider);
  EXPECT_TRUE(note->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Mode 0 sets the direction to 1 and mode 1 to -1. The value 5 is one that neither mode writes, so
// finding it afterwards proves that the relay left the prop alone, as with mode 2 or the rat. It
// is set again before each callback, because enter and stay are checked separately.
TEST_F(RelaysTest, TheTurnTriggerSetsTheDirectionByModeForThePlayerOnly) {
  auto* prop = GameObject::Create("Valve")->AddComponent<interaction::ScriptedEventC>();
  auto* relay = GameObject::Create("Valve zone")->AddComponent<interaction::TagTriggerRelay>();
  relay->target = prop;
  struct Case {
    int mode;
    bool player;
    float direction;
  };
  for (Case c : {Case{0, true, 1}, Case{1, true, -1}, Case{2, true, 5}, Case{0, false, 5}, Case{1, false, 5}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.player ? " player" : " rat"));
    relay->mode = c.mode;
    for (bool stay : {false, true}) {
      prop->turnDirection = 5;
      engine::Collider* other = c.player ? walkerCollider : ratCollider;
      stay ? relay->OnTriggerStay(other) : relay->OnTriggerEnter(other);
      EXPECT_EQ(prop->turnDirection, c.direction);
    }
  }
}

TEST_F(RelaysTest, TheDelayedActivatorLoadsOnceItsFaderCoversTheScreenAndNeverWithoutOne) {
  const auto scenes = lantern_test::TestsDir() / "interaction/data/scenes";
  engine::SceneManager::SetBuildList({scenes / "passage.json", scenes / "cellar.json"});
  GameObject* bare = GameObject::Create("No fader");
  bare->AddComponent<interaction::DelayedActivator>()->sceneName = "cellar";
  Application::StepSeconds(0.5f);
  // Without a fader the activator logs one error and never becomes ready. The log is cleared
  // afterwards so that the error count at the end speaks for the second activator alone.
  EXPECT_EQ(log.ErrorCount(), 1) << "the wait ends with the null-reference error";
  EXPECT_FALSE(bare->GetComponent<interaction::DelayedActivator>()->ready);
  log.Clear();

  GameObject* go = GameObject::Create("Ending");
  go->SetActive(false);
  auto* fader = go->AddComponent<progress::ScreenFader>();
  fader->alpha = 0.5f;
  fader->fadeSpeed = 1;
  // A marker value: it must still be 2 after 0.9 seconds, which shows that the activator leaves
  // the fader's direction alone until its delay of 1 second has passed.
  fader->fadeDirection = 2;
  auto* activator = go->AddComponent<interaction::DelayedActivator>();
  activator->sceneName = "cellar";
  activator->delay = 1;
  go->SetActive(true);
  Application::StepSeconds(0.9f);
  EXPECT_FALSE(activator->ready);
  EXPECT_EQ(fader->fadeDirection, 2);
  const auto loaded = SecondsUntil([] { return Application::loadedLevelName() == "cellar"; });
  // Stops the test here if the scene never loaded, since the next line dereferences the optional
  // result.
  ASSERT_TRUE(loaded);
  // Counted from 0.9 seconds: 0.1 of the delay is left, and alpha then needs 0.5 seconds to go
  // from 0.5 to 1 at a speed of 1 per second, 0.6 in total. The tolerance is three frames of a
  // sixtieth of a second.
  EXPECT_NEAR(*loaded, 0.1f + 0.5f, 3.0f / 60) << "the delay, then half the screen to cover";
  EXPECT_NE(GameObject::Find("Cellar"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Both components point at the same player, view and chest, so what one switches off the other can
// switch back on. The second round shows that leaving restores enough for the chest to be used
// again.
TEST_F(RelaysTest, TheCloseUpActivatorAndTheChoosersLeaveButtonReverseEachOther) {
  MakeViewObjects();
  GameObject* chest = GameObject::Create("Chest");
  engine::Collider* chestCollider = chest->AddComponent<engine::BoxCollider>();
  auto* enter = chest->AddComponent<interaction::ColliderActivator>();
  auto* leave = GameObject::Create("Leave")->AddComponent<interaction::SpriteMaterialButton>();
  leave->mode = interaction::SpriteMaterialButton::kLeave;
  enter->playerObject = leave->playerObject = player;
  enter->viewObject = leave->viewObject = view;
  enter->colliderObject = leave->colliderObject = chest;
  // Starts out locked so that the unlocking done by the close-up can be observed.
  KeyBindingsController::cursorLocked = true;
  for (int round = 0; round < 2; ++round) {
    chest->SendMessage(interaction::InteractionVocabulary::kUse);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(view->activeSelf());
    EXPECT_FALSE(chestCollider->enabled());
    EXPECT_FALSE(KeyBindingsController::cursorLocked);
    EXPECT_FALSE(KeyBindingsController::gameplayActive);
    leave->gameObject()->SendMessage(interaction::InteractionVocabulary::kMouseDown);
    ExpectPlayerBack();
    EXPECT_TRUE(chestCollider->enabled());
  }
}

// Two pagers on one object form a two-page document: page 0 has a next page and page 1 does not.
// The toggle shares its label through a static member, and the checks follow a step, after which
// frame, label and paging objects have caught up with the open page.
TEST_F(RelaysTest, TheFrameShowsExactlyWhileAPageIsOpenAndThePagesStillPage) {
  GameObject* frame = GameObject::Create("Frame");
  GameObject* next = GameObject::Create("Next page");
  GameObject* previous = GameObject::Create("Previous page");
  auto* label = GameObject::Create("Page text")->AddComponent<engine::Text>();
  auto* toggle = GameObject::Create("Info UI")->AddComponent<interaction::ActivationToggle>();
  toggle->frameObject = frame;
  toggle->pagerObjectA = next;
  toggle->pagerObjectB = previous;
  toggle->pageLabel = label;
  GameObject* info = GameObject::Create("Diary");
  for (int page = 0; page < 2; ++page) {
    auto* p = info->AddComponent<interaction::PanelSwitcher>();
    p->pageNumber = page;
    p->hasNextPage = page == 0;
    p->pageTexts[0] = "page " + std::to_string(page + 1);
  }
  auto* turner = GameObject::Create("Turner")->AddComponent<interaction::PanelSwitchButton>();
  turner->mode = interaction::PanelSwitchButton::kNextMode;
  Application::Step();
  EXPECT_EQ(interaction::ActivationToggle::sharedPageLabel.get(), label);
  // The frame was created active, so finding it inactive means that the toggle hid it because no
  // page is open.
  EXPECT_FALSE(frame->activeSelf());

  info->SendMessage(interaction::PanelSwitcher::kOpenMessage);
  Application::Step();
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_EQ(label->text(), "page 1");
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(previous->activeSelf());
  // Turning moves from page 0 to page 1, whose text is numbered from one and so reads "page 2".
  // The previous-page object, hidden on the first page, now appears.
  turner->Click();
  Application::Step();
  EXPECT_EQ(label->text(), "page 2");
  EXPECT_TRUE(previous->activeSelf());

  // Close is called on a single pager although the object has two and the second page is showing;
  // that is enough to hide the frame and empty the label.
  info->GetComponent<interaction::PanelSwitcher>()->Close();
  Application::Step();
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_EQ(label->text(), "");
}

}  // namespace relays_test
