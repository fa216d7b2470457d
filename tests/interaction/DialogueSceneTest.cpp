/*
 * Plays a dialogue loaded from a JSON scene from first use to its end, driven from outside: a use
 * message to the old man opens it, and clicks on recorded screen buttons move it on. Buttons are
 * looked up in the last GUI pass, so a frame must be stepped before a new one can be pressed. The
 * checks follow the panel's texts and the static dialogue, play and cursor state.
 */
#include "InteractionFixture.h"

#include "engine/gui/GUIRecord.h"
#include "engine/scene/SceneLoader.h"
#include "interaction/dialogue/DialogueNode.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/saved/KeyBindingsController.h"

namespace dialogue_scene_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using interaction::DialogueNode;
using progress::KeyBindingsController;

// A level's dialogue as its scene file has it: used through its relay, continued and answered
// with the panel's screen buttons.
class DialogueScene : public lantern_test::EngineTest {
 protected:
  static engine::Text* TextOf(const char* path) { return GameObject::Find(path)->GetComponent<engine::Text>(); }
  // A failed ASSERT leaves just this helper, so after a missing button the calling test runs on.
  static void Press(const char* caption) {
    const engine::GUICall* button = GUIRecord::LastPass().Find(GUICallKind::Button, caption);
    ASSERT_NE(button, nullptr) << caption;
    GUIRecord::Click(button->rect);
    Application::Step();
  }
};

TEST_F(DialogueScene, ADialogueReadFromItsScenePlaysThroughItsRelay) {
  ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "interaction/data/scenes/dialogue.json"));
  Application::Step();
  // Whatever loading and the first frame logged becomes a failure with its own text, which shows
  // why a scene file did not load cleanly.
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
  KeyBindingsController::gameplayActive = true;
  KeyBindingsController::cursorLocked = true;

  GameObject::Find("Old man")->SendMessage(interaction::InteractionVocabulary::kUse);
  Application::Step();
  EXPECT_TRUE(GameObject::Find("DialogueUI/Panel")) << "the panel shows";
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
  EXPECT_FALSE(KeyBindingsController::cursorLocked);
  EXPECT_EQ(TextOf("DialogueUI/Panel/Line")->text(), "Good evening.");
  EXPECT_EQ(TextOf("DialogueUI/Panel/Name")->text(), "Old man");

  Press("Continue");
  Application::Step();
  EXPECT_EQ(TextOf("DialogueUI/Panel/Answers/A1")->text(), "Who are you?");
  EXPECT_EQ(GUIRecord::LastPass().Count(GUICallKind::Button), 2) << "the blank and the empty answer hide";
  Press("1");
  Application::Step();
  EXPECT_EQ(TextOf("DialogueUI/Panel/Line")->text(), "Nobody you know.");
  Press("Continue");
  Application::Step();
  Press("2");
  Application::Step();
  EXPECT_EQ(TextOf("DialogueUI/Panel/Line")->text(), "Farewell.");
  // The frame stepped inside Press is enough for the end to reset the state; the panel goes one
  // frame later, hence the further step below.
  Press("Continue");
  EXPECT_FALSE(DialogueNode::dialogueActive);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
  EXPECT_EQ(GameObject::Find("Old man"), nullptr);
  Application::Step();
  EXPECT_EQ(GameObject::Find("DialogueUI/Panel"), nullptr) << "hidden again";
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace dialogue_scene_test
