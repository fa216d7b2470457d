// A level with the touch UI (root, stick, look pad, jump and run buttons) and the first-person
// player, played by a script of touches only, as a phone would play it.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneLoader.h"
#include "framework/FirstPersonEventHub.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"
#include "touch_hud/TouchButton.h"
#include "touch_hud/TouchUiRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace touch_scene_test {

using engine::Application;
using engine::GameObject;
using engine::Time;

class TouchSceneTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.emplace(lantern_test::TestsDir() / "touch_hud/data");
    engine::Screen::SetResolution(1024, 768, true);
    engine::Input::PlayScript(engine::InputScript::Load(lantern_test::TestsDir() / "touch_hud/data/scenes/touch_play.input"));
    // The player stands before the touch UI in the file: the root looks the player's hub up at its
    // awake, when objects further down the file are not yet active.
    ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "touch_hud/data/scenes/touch_play.json"));
    player = GameObject::Find("Player")->transform();
    hub = player->GetComponent<framework::FirstPersonEventHub>();
  }
  // Runs until the frame count reaches `frame`.
  static void StepTo(int frame) {
    while (Time::frameCount() < frame) Application::Step();
  }

  std::optional<lantern_test::ScopedAssetsFolder> assets;
  engine::Transform* player = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
};

TEST_F(TouchSceneTest, ScriptedTouchesWalkThePlayerForwardTurnItAndMakeItJump) {
  StepTo(30);
  const auto* root = GameObject::Find("TouchUi")->GetComponent<touch_hud::TouchUiRoot>();
  EXPECT_EQ(root->controls.size(), 4u);
  ASSERT_NE(root->playerHub.get(), nullptr);
  const engine::Vector3 start = player->position();
  const float startYaw = hub->Rotation->Get().y;

  StepTo(150);
  EXPECT_GT(player->position().z - start.z, 4.0f) << "the stick walked the player forward";
  EXPECT_NEAR(player->position().x, start.x, 0.05f);
  StepTo(180);
  const float stopped = player->position().z;
  EXPECT_NEAR(hub->Rotation->Get().y, startYaw, 0.01f) << "no turning while walking";

  StepTo(230);
  EXPECT_NEAR(player->position().z, stopped, 0.3f) << "the stick let go, the player stops";
  // Six frames of 40 pixels: 6 × 40 × 0.25 × 0.3 pad units, times the input's look sensitivity 5.
  EXPECT_NEAR(hub->Rotation->Get().y - startYaw, 90.0f, 0.5f) << "the look pad turned the player right";
  EXPECT_NEAR(player->eulerAngles().y, hub->Rotation->Get().y, 0.01f);

  float highest = player->position().y;
  const float ground = highest;
  while (Time::frameCount() < 290) {
    Application::Step();
    highest = std::max(highest, player->position().y);
  }
  EXPECT_GT(highest - ground, 0.3f) << "the jump button made the player jump";
  EXPECT_NEAR(player->position().y, ground, 0.05f) << "and land again";
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
}

}  // namespace touch_scene_test
