// A level file with the immediate-mode HUD on the player's hub and a toolkit crosshair and
// controls fader on the touch UI: read, woken and drawn.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUIRecord.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UISprite.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"
#include "touch_hud/HudOverlay.h"
#include "touch_hud/UiToolkitAdapters.h"

#include <gtest/gtest.h>

#include <optional>

namespace hud_scene_test {

using engine::GameObject;
using engine::GUICallKind;

class HudSceneTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.emplace(lantern_test::TestsDir() / "touch_hud/data");
    engine::Screen::SetResolution(1024, 768, true);
    ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "touch_hud/data/scenes/hud_play.json"));
  }
  static float AlphaOf(const char* path) { return GameObject::Find(path)->GetComponent<engine::UISprite>()->color().a; }

  std::optional<lantern_test::ScopedAssetsFolder> assets;
};

TEST_F(HudSceneTest, TheHudDrawsTheHealthBlockAndTheToolkitPiecesFade) {
  engine::Application::StepFrames(30);
  const auto& pass = engine::GUIRecord::LastPass();
  // Nothing answers the health yet: a living player shows at least 1.
  const engine::GUICall* number = pass.Find(GUICallKind::Label, "1");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->rect.y, 768 - 69);
  EXPECT_NE(pass.Find(GUICallKind::Label, touch_hud::HudOverlay::kHealthSuffix), nullptr);

  auto* crosshair = GameObject::Find("TouchUi/Crosshair")->GetComponent<touch_hud::UiButtonAdapter>();
  EXPECT_NEAR(crosshair->transform()->position().x, 0, 1e-3f) << "glided to the screen centre";
  EXPECT_EQ(AlphaOf("TouchUi/Crosshair"), 1);
  EXPECT_EQ(AlphaOf("TouchUi/Weapon"), 0);
  EXPECT_EQ(AlphaOf("TouchUi/Always"), 1);
  EXPECT_EQ(AlphaOf("TouchUi/Ground"), 1);
  EXPECT_EQ(log.ErrorCount(), 0);
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
}

}  // namespace hud_scene_test
