/*
 * Checks what the crosshair overlay draws by reading back the texture calls of the last GUI pass.
 * The image travels from the hub's Crosshair value into the overlay, and the hub's zoom, death and
 * view states decide whether it is drawn. A change therefore has to be followed by a frame step
 * before the drawing is examined.
 */
#include "gameplay/world/CrosshairOverlay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUIRecord.h"
#include "engine/render/Texture2D.h"
#include "framework/FirstPersonEventHub.h"
#include "support/EngineTest.h"

namespace crosshair_overlay_test {

using engine::Application;
using engine::GameObject;
using engine::Screen;
using engine::Value;

class CrosshairOverlayTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hub_ = GameObject::Create("Player")->AddComponent<framework::FirstPersonEventHub>();
    // The overlay sits on a HUD object of its own and finds the hub in the scene.
    overlay_ = GameObject::Create("HUD")->AddComponent<gameplay::CrosshairOverlay>();
  }
  // Describes the latest GUI pass alone, so it has to be called again after a step.
  static std::vector<const engine::GUICall*> Drawn() {
    return engine::GUIRecord::LastPass().OfKind(engine::GUICallKind::DrawTexture);
  }

  framework::FirstPersonEventHub* hub_ = nullptr;
  gameplay::CrosshairOverlay* overlay_ = nullptr;
};

TEST_F(CrosshairOverlayTest, DrawsTheHubsImageCentredAtItsOwnSizeAndLetsItBeSwapped) {
  Application::Step();
  EXPECT_TRUE(Drawn().empty());  // no image, nothing drawn

  // The sides differ, so a mix-up of width and height would show in the rect.
  auto* dot = new engine::Texture2D(16, 8);
  hub_->Crosshair->Set(Value(engine::Ref<engine::Texture>(dot)));
  EXPECT_EQ(overlay_->CrosshairImage.get(), dot);
  EXPECT_EQ(hub_->Crosshair->Get().AsObject(), dot);
  Application::Step();
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0]->content.image.get(), dot);
  // On a screen 640 wide, the 16 wide image would start at (640 - 16) / 2 = 312.
  EXPECT_EQ(Drawn()[0]->rect, engine::Rect((static_cast<float>(Screen::width()) - 16) / 2,
                                           (static_cast<float>(Screen::height()) - 8) / 2, 16, 8));
  EXPECT_EQ(Drawn()[0]->color, engine::Color(1, 1, 1, 0.8f));

  auto* hand = new engine::Texture2D(32, 32);
  hub_->Crosshair->Set(Value(engine::Ref<engine::Texture>(hand)));
  Application::Step();
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0]->content.image.get(), hand);
}

TEST_F(CrosshairOverlayTest, HidesWhileZoomingInFirstPersonAndWhileDeadUnlessToldNotTo) {
  overlay_->CrosshairImage = new engine::Texture2D(8, 8);
  struct Case {
    const char* what;
    bool zoom, firstPerson, dead, hideWhileZooming, hideWhenDead;
    bool drawn;
  };
  // Zooming hides the image only together with the first person view, and turning off the matching
  // hide setting brings it back.
  const Case cases[] = {
      {"plain", false, true, false, true, true, true},
      {"zooming in first person", true, true, false, true, true, false},
      {"zooming in third person", true, false, false, true, true, true},
      {"zooming, not hidden for it", true, true, false, false, true, true},
      {"dead", false, true, true, true, true, false},
      {"dead, not hidden for it", false, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All five inputs are set on every pass, since the hub and the overlay carry over from the
    // case before.
    overlay_->HideWhileZooming = c.hideWhileZooming;
    overlay_->HideWhenDead = c.hideWhenDead;
    // Copied so that the lambda owns its value: the hub still holds the delegate after this pass
    // of the loop ends.
    const bool firstPerson = c.firstPerson;
    hub_->FirstPersonView->Get = engine::Delegate<bool()>::Lambda([firstPerson] { return firstPerson; });
    hub_->Zoom->SetRunning(c.zoom);
    hub_->Dead->SetRunning(c.dead);
    Application::Step();
    EXPECT_EQ(Drawn().size(), c.drawn ? 1u : 0u);
  }
}

}  // namespace crosshair_overlay_test
