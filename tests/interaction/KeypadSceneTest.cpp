/*
 * Loads a level from its scene file and solves the keypad with key taps alone, from aiming through
 * the raycaster to the closed view. Completion is recorded in the save flags, which outlive the
 * scene objects, so the test then destroys the level, loads it again and expects the keypad to be
 * unusable from the start. The raycaster, the close-up view and the collider are tied together
 * through the shared gameplayActive switch, which LoadLevel turns on after the first frame.
 */
#include "InteractionFixture.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneLoader.h"
#include "interaction/raycaster/InteractionRaycaster.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/SaveFlags.h"
#include "support/ScopedAssetsFolder.h"

#include <optional>

namespace keypad_scene_test {

using engine::Application;
using engine::GameObject;
using engine::KeyCode;
using interaction_test::Tap;
using progress::KeyBindingsController;

// A level with a safe's keypad 3 units ahead of the player's eyes (code 2580, recorded as the
// flag safe.open), played with the keyboard as a player would.
class KeypadSceneTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.emplace(lantern_test::TestsDir() / "interaction/data");
  }
  void LoadLevel() {
    ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "interaction/data/scenes/keypad.json"));
    Application::Step();
    KeyBindingsController::gameplayActive = true;
    Application::Step();
  }
  // Looks the object up by name on every call, because the reload replaces it and a kept pointer
  // would dangle.
  static engine::Collider* KeypadCollider() { return GameObject::Find("Keypad")->GetComponent<engine::Collider>(); }

  std::optional<lantern_test::ScopedAssetsFolder> assets;
};

TEST_F(KeypadSceneTest, TheKeypadIsUsedThroughTheRaycasterSolvedByKeyboardAndStaysSolved) {
  LoadLevel();
  const auto* ray = GameObject::Find("Player/Eyes")->GetComponent<interaction::InteractionRaycaster>();
  ASSERT_NE(ray->cursorB.get(), nullptr);
  EXPECT_EQ(ray->currentCursor.get(), ray->cursorB.get()) << "aimed at the keypad";
  Tap(KeyCode::L);
  ASSERT_TRUE(GameObject::Find("KeypadView")) << "the use key opened the close-up view";
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
  EXPECT_FALSE(KeypadCollider()->enabled());

  // From the top-left cell: 2 is right, then 5, 8 and 0 down, then the check key bottom right.
  for (KeyCode arrow : {KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow,
                        KeyCode::RightArrow}) {
    Tap(arrow);
    Tap(KeyCode::Return);
  }
  // A key acts half a second after its press, so the check pressed last has decided by 0.6 s.
  Application::StepSeconds(0.6f);
  EXPECT_EQ(GameObject::Find("KeypadView"), nullptr) << "solved: the view is closed";
  EXPECT_NE(GameObject::Find("Player/Eyes"), nullptr);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);
  EXPECT_TRUE(progress::SaveFlags::GetBool("safe.open"));
  EXPECT_FALSE(KeypadCollider()->enabled());
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;

  // The old roots must be gone at once, or Find could return an object of the first run after the
  // second load.
  for (GameObject* root : {GameObject::Find("Game"), GameObject::Find("Player"), GameObject::Find("Keypad")})
    GameObject::DestroyImmediate(root);
  LoadLevel();
  EXPECT_FALSE(KeypadCollider()->enabled()) << "a later run finds it recorded";
  Tap(KeyCode::L);
  EXPECT_TRUE(KeyBindingsController::gameplayActive) << "nothing to use";
}

}  // namespace keypad_scene_test
