/*
 * Covers the lighting browser, the click spawner and the timed destroyers. The browser fixture
 * builds a sun, two anchors and three self-deactivating effects, then steps once so that the first
 * effect is shown and the GUI has been recorded for the presses that follow. From there a test
 * presses buttons or clicks the hue slider and reads the browser's state, the clone on show and
 * the scene's light. The spawner and destroyer tests need none of that and use a fixture of their
 * own, counting frames or elapsed time.
 */
#include "effects/EffectScene.h"
#include "effects/demo/ClickRaycastSpawner.h"
#include "effects/demo/Destroyers.h"
#include "effects/demo/EffectDemoLightingBrowser.h"
#include "effects/reporters/CollisionReporters.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIRecord.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <string>
#include <vector>

namespace effects_test {

using effects::EffectDemoLightingBrowser;
using effects::ProjectileEffectConfig;
using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::GUIRecord;
using engine::Vector2;
using engine::Vector3;

// A browser over three effects: a plain one, one at the front anchor and one at the side anchor.
// Each reports at every activation and deactivates itself 0.1 s later.
class EffectDemoLightingBrowserTest : public EffectTest {
 protected:
  // The sun's intensity and the ambient colour are given unusual values before the browser runs,
  // so that leaving dark mode can be seen to restore them and not some default. The kinds match
  // the effects by position: 0 for Spark, 3 for Flame, 6 for Frost. The closing step creates the
  // first clone and draws the buttons.
  void SetUp() override {
    EffectTest::SetUp();
    sun_ = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun_->SetIntensity(1.5f);
    engine::RenderSettings::SetAmbientLight(Color(0.3f, 0.4f, 0.5f, 1));
    GameObject* host = GameObject::Create("Browser");
    browser_ = host->AddComponent<EffectDemoLightingBrowser>();
    browser_->sun = sun_;
    browser_->frontAnchor = GameObject::Create("Front");
    browser_->frontAnchor->transform()->SetPosition(Vector3(0, 0, 3));
    browser_->sideAnchor = GameObject::Create("Side");
    browser_->sideAnchor->transform()->SetPosition(Vector3(3, 0, 0));
    browser_->defaultTarget = GameObject::Create("Dummy");
    browser_->kinds = {0, 3, 6};
    for (const char* name : {"Spark", "Flame", "Frost"}) browser_->effects.emplace_back(MakeEffect(name));
    Application::Step();
  }

  // The zero afterCollision and the short deactivateDelay make the effect switch itself off soon
  // after it reports, which the reactivation test waits for. Renderer and light sit on a child
  // body, so a tint has to search below the clone's root.
  GameObject* MakeEffect(const std::string& name) {
    GameObject* prefab = Prefab(name);
    auto* config = prefab->GetComponent<ProjectileEffectConfig>();
    config->afterCollision = 0;
    config->deactivateDelay = 0.1f;
    prefab->AddComponent<effects::CollisionReporterOnEnable>();
    GameObject* body = GameObject::CreateAsset(name + "Body");
    body->transform()->SetParent(prefab->transform(), false);
    auto* shared = new engine::Material();
    shared->SetColor(EffectDemoLightingBrowser::kTintColor, Color(1, 0, 0, 0.5f));
    body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    body->AddComponent<engine::Light>();
    return prefab;
  }

  // The caption is looked up in the pass drawn last, so a frame must have run beforehand.
  void Press(const char* caption) {
    const engine::GUICall* button = GUIRecord::LastPass().Find(engine::GUICallKind::Button, caption);
    ASSERT_NE(button, nullptr);
    GUIRecord::Click(button->rect);
  }

  engine::Light* sun_ = nullptr;
  EffectDemoLightingBrowser* browser_ = nullptr;
};

TEST_F(EffectDemoLightingBrowserTest, ItStepsThroughTheListBothWaysAroundAndPlacesEachByItsKind) {
  ASSERT_NE(browser_->current(), nullptr);
  EXPECT_EQ(browser_->current()->name(), "Spark (Clone)");
  EXPECT_EQ(browser_->current()->transform()->parent(), browser_->transform());
  EXPECT_EQ(browser_->current()->GetComponent<ProjectileEffectConfig>()->target, browser_->defaultTarget);
  EXPECT_NE(GUIRecord::LastPass().Find(engine::GUICallKind::Label, "Prefab name is \"Spark\""), nullptr);

  // Going back from index 0 wraps to 2, the kind 6 effect, which stands at the side anchor and
  // also aims at it. Going on from 2 wraps to 0. No step lies between the presses, so each click
  // takes full effect on its own.
  Press(EffectDemoLightingBrowser::kPreviousCaption);
  EXPECT_EQ(browser_->index(), 2);
  EXPECT_EQ(browser_->current()->transform()->position(), Vector3(3, 0, 0));
  EXPECT_EQ(browser_->current()->GetComponent<ProjectileEffectConfig>()->target, browser_->sideAnchor);
  Press(EffectDemoLightingBrowser::kNextCaption);
  EXPECT_EQ(browser_->index(), 0);
  Press(EffectDemoLightingBrowser::kNextCaption);
  EXPECT_EQ(browser_->index(), 1);
  EXPECT_EQ(browser_->current()->transform()->position(), Vector3(0, 0, 3));
  // Replaced clones are destroyed at the end of a frame, so the children are counted after a step.
  Application::Step();
  // Only the instance shown is left.
  EXPECT_EQ(browser_->transform()->childCount(), 1);
}

TEST_F(EffectDemoLightingBrowserTest, TheEffectIsActivatedAgainAfterEachDeactivation) {
  // Moves on to Flame, whose place is the front anchor at (0, 0, 3).
  Press(EffectDemoLightingBrowser::kNextCaption);
  GameObject* shown = browser_->current();
  // Pushed far away so that its return to the anchor can be seen. The last check compares
  // pointers: the same clone is used again, not a new one.
  shown->transform()->SetPosition(Vector3(9, 9, 9));
  Run(0.1f);
  // Deactivated by its config, moved back to its anchor and switched on again the next frame.
  Run(0.1f);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(shown->transform()->position(), Vector3(0, 0, 3));
  EXPECT_EQ(browser_->current(), shown);
}

TEST_F(EffectDemoLightingBrowserTest, DarkModeTwiceRestoresTheLight) {
  Press(EffectDemoLightingBrowser::kDarkCaption);
  EXPECT_TRUE(browser_->dark());
  EXPECT_FLOAT_EQ(sun_->intensity(), 0);
  // Dark mode puts out the sun and leaves a dim grey ambient light. The second press must bring
  // back both values from SetUp.
  EXPECT_EQ(engine::RenderSettings::ambientLight(), Color(0.1f, 0.1f, 0.1f, 1));
  Press(EffectDemoLightingBrowser::kDarkCaption);
  EXPECT_FALSE(browser_->dark());
  EXPECT_FLOAT_EQ(sun_->intensity(), 1.5f);
  EXPECT_EQ(engine::RenderSettings::ambientLight(), Color(0.3f, 0.4f, 0.5f, 1));
}

TEST_F(EffectDemoLightingBrowserTest, TheHueSliderReTintsOnlyWhenItMovesMoreThanTheEpsilon) {
  GameObject* body = browser_->current()->transform()->GetChild(0)->gameObject();
  // Asking for the material gives the clone its own instance, and later colours are read from that
  // same one.
  engine::Material* drawn = body->GetComponent<engine::Renderer>()->material();
  // The middle of the slider is 180; the hue stands 0.0005 off it.
  browser_->SetHue(180.0005f);
  // The slider starts at x = 12, and 110 units in is its middle. The move from 180.0005 to 180 is
  // too small to count, so the red stays.
  GUIRecord::Click(Vector2(12 + 110, 142));
  EXPECT_EQ(drawn->GetColor(EffectDemoLightingBrowser::kTintColor), Color(1, 0, 0, 0.5f));

  // Half as far along gives half of 180, or 90 degrees. That lies midway between yellow at 60 and
  // green at 120, so green is full and red is 0.5, with the alpha kept.
  GUIRecord::Click(Vector2(12 + 55, 142));
  EXPECT_FLOAT_EQ(browser_->hue(), 90);
  const Color tinted = drawn->GetColor(EffectDemoLightingBrowser::kTintColor);
  EXPECT_NEAR(tinted.r, 0.5f, 1e-5f);
  EXPECT_NEAR(tinted.g, 1, 1e-5f);
  EXPECT_NEAR(tinted.b, 0, 1e-5f);
  EXPECT_FLOAT_EQ(tinted.a, 0.5f);
  // The light takes the last colour written: the material's second colour, white, which has no hue
  // to turn.
  EXPECT_EQ(drawn->GetColor(EffectDemoLightingBrowser::kColor), Color::white());
  EXPECT_EQ(body->GetComponent<engine::Light>()->color(), Color::white());
}

TEST_F(EffectDemoLightingBrowserTest, TheWheelColourRunsThroughSixSectors) {
  struct Case {
    float a;
    Color c;
  };
  // The whole part selects the sector and the rest is the blend: at 1.5 blue is full and red has
  // fallen to 0.5. The last case, 6.5, lies past the sixth sector and gives plain red.
  for (const Case& c : {Case{0.5f, {1, 0, 0.5f, 1}}, Case{1.5f, {0.5f, 0, 1, 1}}, Case{2.5f, {0, 0.5f, 1, 1}},
                        Case{3.5f, {0, 1, 0.5f, 1}}, Case{4.5f, {0.5f, 1, 0, 1}}, Case{5.5f, {1, 0.5f, 0, 1}},
                        Case{6.5f, {1, 0, 0, 1}}}) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(EffectDemoLightingBrowser::WheelColor(c.a), c.c);
  }
}

class SpawnerTest : public EffectTest {};

TEST_F(SpawnerTest, HoldingTheButtonPlacesOneEffectAFrameWhereThePointerRayHits) {
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag(engine::Camera::kMainCameraTag);
  eye->AddComponent<engine::Camera>();
  // The wall is one unit thick around z = 5, so its near face is at 4.5, where the effects must
  // appear.
  Box("Wall", Vector3(0, 0, 5), Vector3(20, 20, 1));
  GameObject* prefab = GameObject::CreateAsset("Puff");
  auto* spawner = GameObject::Create("Spawner")->AddComponent<effects::ClickRaycastSpawner>();
  spawner->prefab = prefab;
  auto& input = engine::Input::source();
  // The middle of the screen sends the ray straight along the camera's forward axis into the wall.
  input.SetMousePosition(Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f));
  Application::Step();
  input.PressMouseButton(0);
  Application::StepFrames(3);
  input.ReleaseMouseButton(0);
  // Two more frames with the button up must add nothing to the three already placed.
  Application::StepFrames(2);
  // Each object has a Transform, so this finds them all, and the name picks out the clones. The
  // prefab itself is called plain "Puff" and is not counted.
  const auto puffs = GameObject::FindObjectsOfType<engine::Transform>();
  int placed = 0;
  for (engine::Transform* t : puffs) {
    if (t->name() != "Puff (Clone)") continue;
    ++placed;
    EXPECT_NEAR(t->position().z, 4.5f, 1e-4f);
  }
  EXPECT_EQ(placed, 3);
}

TEST_F(SpawnerTest, DestroyersRemoveTheirObjectOrTheRootAfterTheirDelay) {
  GameObject* root = GameObject::Create("Root");
  GameObject* leaf = Child("Leaf", root);
  // The destroyer sits on the leaf, so the root can go only through destroyRoot.
  auto* root_destroyer = leaf->AddComponent<effects::RootDestroyer>();
  root_destroyer->destroyRoot = true;
  root_destroyer->delay = 0.5f;
  engine::Ref<GameObject> root_ref = root;
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<effects::SelfDestroyer>()->delay = 1;
  engine::Ref<GameObject> other_ref = other;
  Application::Step();
  // By now a little over 0.55 s has passed: beyond the root's 0.5 s but short of the other's 1 s.
  // The next run brings the total past 1.05 s.
  Run(0.55f);
  EXPECT_FALSE(root_ref);
  EXPECT_TRUE(other_ref);
  Run(0.5f);
  EXPECT_FALSE(other_ref);
}

}  // namespace effects_test
