/*
 * Plays a level loaded from a scene file through key presses and elapsed time, so the scripts are
 * tested with the settings the file gives them. SetUp sets the assets folder before loading, lets
 * the level run a frame, and then turns gameplay on and clears the screen cover.
 */
#include "InteractionFixture.h"

#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "progress/levels/SceneTransitionFader.h"
#include "progress/saved/KeyBindingsController.h"
#include "support/ScopedAssetsFolder.h"

#include <optional>

namespace scene_scripts_scene_test {

using engine::Application;
using engine::GameObject;
using engine::KeyCode;
using interaction_test::Tap;
using progress::KeyBindingsController;

// A level with a lever ahead of the player that plays a cutaway, and a lid to the right that opens
// and closes by its clips; both are used with the use key.
class SceneScriptsSceneTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.emplace(lantern_test::TestsDir() / "interaction/data");
    ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "interaction/data/scenes/scene_scripts.json"));
    Application::Step();
    // Set after the level's first frame, so that values written by scripts starting in that frame
    // do not remain.
    KeyBindingsController::gameplayActive = true;
    progress::SceneTransitionFader::alpha = 0;
    Application::Step();
  }
  // Optional so that it can be filled in SetUp. It is held until the fixture is destroyed.
  std::optional<lantern_test::ScopedAssetsFolder> assets;
};

TEST_F(SceneScriptsSceneTest, TheLeverPlaysItsCutawayAndTheLidToggles) {
  auto* camera = GameObject::Find("Player/Eyes")->GetComponent<engine::Camera>();
  engine::Ref<GameObject> lever = GameObject::Find("Lever");
  Tap(KeyCode::L);
  EXPECT_TRUE(GameObject::Find("Start") != nullptr) << "the cutaway started";
  // Counted from the key press, the player's camera is off by 0.6 seconds, the cutaway object
  // exists by 1.1, and by 8.1 the camera is back and the lever is gone.
  Application::StepSeconds(0.6f);
  EXPECT_FALSE(camera->enabled());
  Application::StepSeconds(0.5f);
  EXPECT_NE(GameObject::Find("Cutaway"), nullptr);
  Application::StepSeconds(7.0f);
  EXPECT_TRUE(camera->enabled());
  EXPECT_FALSE(lever) << "the cutaway runs once";

  GameObject* lid = GameObject::Find("Lid");
  // Turns the view right to face the lid; the step after it lets the new direction take effect
  // before the key is pressed.
  GameObject::Find("Player/Eyes")->transform()->SetEulerAngles(engine::Vector3(0, 90, 0));
  Application::Step();
  Tap(KeyCode::L);
  EXPECT_EQ(lid->GetComponent<engine::Animation>()->clip()->name(), "LidOpen");
  EXPECT_FALSE(lid->GetComponent<engine::Collider>()->enabled());
  Tap(KeyCode::L);
  EXPECT_EQ(lid->GetComponent<engine::Animation>()->clip()->name(), "LidOpen") << "no use while the lid moves";
  Application::StepSeconds(1.1f);
  EXPECT_TRUE(lid->GetComponent<engine::Collider>()->enabled());
  Tap(KeyCode::L);
  EXPECT_EQ(lid->GetComponent<engine::Animation>()->clip()->name(), "LidClose");
  // Any line logged during the test fails it and is printed as the reason.
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
}

}  // namespace scene_scripts_scene_test
