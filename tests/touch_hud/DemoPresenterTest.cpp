// The demo presenters: the header's arrows and blink, the cross-fade's pace, the full-screen key,
// the action arrow's fade, and the player presenter's panel width rule and freeze.

#include "touch_hud/DemoPlayerPresenter.h"
#include "touch_hud/DemoPresenter.h"
#include "touch_hud/DemoMotionController.h"
#include "touch_hud/DemoPlayController.h"
#include "touch_hud/DemoSceneController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUIRecord.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace demo_presenter_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::Rect;
using engine::Screen;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using touch_hud::DemoPresenter;

// Runs the presenter's GUI pass and then whatever the test draws with it.
class PresenterHost : public engine::Behaviour {
  LANTERN_OBJECT(PresenterHost, engine::Behaviour)

  DemoPresenter* presenter = nullptr;
  // May be empty: a test that needs no drawing of its own leaves it unset, and OnGUI skips it.
  std::function<void()> draw;

  // The presenter is a plain object and not a component, so its frame and GUI calls reach it
  // through this host.
  void Update() override { presenter->Update(); }
  void OnGUI() override {
    presenter->OnGUI();
    if (draw) draw();
  }
};
LANTERN_REGISTER(PresenterHost) {}

class DemoPresenterTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the presenter is made, because the presenter takes the resolution it later
    // restores from this moment; the full-screen test relies on 1280 x 720.
    Screen::SetResolution(1280, 720, true);
    presenter = std::make_unique<DemoPresenter>();
    presenter->levelFadeTime = -10;  // long past the fade from black
    host = GameObject::Create("Host")->AddComponent<PresenterHost>();
    host->presenter = presenter.get();
    arrow = std::make_unique<engine::Texture2D>(32, 32);
  }
  void TearDown() override {
    // The host goes first: it holds a raw pointer to the presenter, and its draw function may hold
    // one to the arrow texture, so neither may be freed while the host can still run.
    GameObject::DestroyImmediate(host->gameObject());
    presenter.reset();
    arrow.reset();
    EngineTest::TearDown();
  }
  static void Step(int frames = 1) { Application::StepFrames(frames); }
  // The header's arrows in screen GUI pixels.
  static Rect PreviousArrow() { return Rect(static_cast<float>(Screen::width() / 2 - 400 + 35), 45, 80, 80); }
  // At a width of 1280 the header starts at 640 - 400 = 240, so this arrow spans x 940 to 1020 and
  // the previous one x 275 to 355.
  static Rect NextArrow() { return Rect(static_cast<float>(Screen::width() / 2 - 400 + 700), 45, 80, 80); }
  void DrawHeader(const touch_hud::DemoPresenterCallback& next = {}) {
    // The callback is captured by copy, since the function runs in later GUI passes, after the
    // argument is gone. The texture is captured as a raw pointer and must outlive the host.
    host->draw = [this, next] { presenter->DrawHeader("Title", "Text", arrow.get(), arrow.get(), next, {}, true); };
  }

  std::unique_ptr<DemoPresenter> presenter;
  PresenterHost* host = nullptr;
  std::unique_ptr<engine::Texture2D> arrow;
};

TEST_F(DemoPresenterTest, TheArrowsStepScreensNeverBelowOneAndWithoutAnUpperBound) {
  struct Case {
    int from;
    bool next;
    int to;
  };
  DrawHeader();
  for (const Case& c : {Case{1, false, 1}, Case{3, false, 2}, Case{1, true, 2}, Case{7, true, 8}}) {
    presenter->currentScreen = c.from;
    Step();
    GUIRecord::Click(c.next ? NextArrow() : PreviousArrow());
    // A full cross-fade takes 68 frames, so after 80 the new screen is in place and fadeState is
    // back at 0.
    Step(80);
    EXPECT_EQ(presenter->currentScreen, c.to) << c.from << (c.next ? " next" : " previous");
    EXPECT_EQ(presenter->fadeState, 0);
  }
  // The count must be exactly one for one click. The screen stays at 8, where the last case above
  // left it.
  int called = 0;
  DrawHeader(touch_hud::DemoPresenterCallback::Lambda([&called] { ++called; }));
  GUIRecord::Click(NextArrow());
  Step(80);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(presenter->currentScreen, 8) << "a next callback replaces the step";
}

TEST_F(DemoPresenterTest, TheCrossFadeMovesOneStepAFrame) {
  presenter->GoToScreen(2);
  int frames = 0;
  // The bound of 100 frames ends the loop if the screen never changes, so a broken fade fails the
  // count below instead of hanging.
  while (presenter->currentScreen != 2 && frames < 100) {
    Step();
    ++frames;
  }
  // 1 / 0.03 passes out: the 34th reaches 0.
  EXPECT_EQ(frames, 34);
  EXPECT_TRUE(presenter->screenJustEntered);
  while (presenter->fadeState != 0 && frames < 200) {
    Step();
    ++frames;
  }
  // The count runs on from the first loop: 34 frames out and 34 back in. Those 34 steps of 0.03
  // would sum to 1.02, so an alpha of exactly 1 shows that it is capped.
  EXPECT_EQ(frames, 68);
  EXPECT_EQ(presenter->screenAlpha, 1.0f);
}

TEST_F(DemoPresenterTest, TheNextArrowBlinksThirtySecondsAfterTheScreenWasEntered) {
  DrawHeader();
  // Moving the start time back stands in for stepping through half a minute of frames; 29 and 31
  // seconds lie on either side of the threshold.
  presenter->screenStartTime = Time::time() - 29;
  Step();
  EXPECT_EQ(presenter->blinkAlpha, 1.0f);
  presenter->screenStartTime = Time::time() - 31;
  Step();
  // Time::time() still gives the time of the frame just stepped, so the wave can be computed again
  // here. It swings between -0.5 and 1.5, about once a second.
  EXPECT_NEAR(presenter->blinkAlpha, std::sin((Time::time() - 0.5f) * -6) + 0.5f, 1e-5f);
}

TEST_F(DemoPresenterTest, UTogglesFullScreenAndFullScreenRestoresTheStartResolution) {
  // The window is made smaller after the presenter exists, so the size checked below can't simply
  // be the current one.
  Screen::SetResolution(800, 600, false);
  engine::Input::source().PressKey(engine::KeyCode::U);
  Step();
  engine::Input::source().ReleaseKey(engine::KeyCode::U);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  // A frame with the key up makes the next press a new one.
  Step();
  engine::Input::source().PressKey(engine::KeyCode::U);
  Step();
  EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(DemoPresenterTest, TheActionArrowFadesAfterAPressUnlessHeld) {
  int pressed = -1;
  host->draw = [this, &pressed] {
    const int result = presenter->DrawActionButtons(150, -1, {"One", "Two"}, arrow.get());
    // The result is kept when it names a button; a later pass without a press would otherwise
    // overwrite it before the test reads it.
    if (result >= 0) pressed = result;
  };
  Step();
  const engine::GUICall* two = GUIRecord::LastPass().Find(GUICallKind::Button, "Two");
  ASSERT_NE(two, nullptr);
  GUIRecord::Click(two->rect);
  // No step lies between the click and this check: the click itself runs the GUI code that answers
  // it.
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(presenter->arrowY, 185);
  auto arrowAlpha = [] {
    const auto drawn = GUIRecord::LastPass().OfKind(GUICallKind::DrawTexture);
    // Takes the last texture drawn in the pass as the arrow. The -1 for no texture at all keeps a
    // missing arrow from passing as one faded to 0.
    return drawn.empty() ? -1.0f : drawn.back()->color.a;
  };
  Step(30);  // half a second at an opacity of 1
  EXPECT_NEAR(arrowAlpha(), 0.5f, 0.02f);
  Step(40);
  EXPECT_EQ(arrowAlpha(), 0.0f);
  // The hold reaches five seconds ahead and the test steps one second, so the arrow stays at full
  // opacity without a new press.
  presenter->arrowHoldUntil = Time::time() + 5;
  Step(60);
  EXPECT_EQ(arrowAlpha(), 1.0f);
}

TEST_F(DemoPresenterTest, ADemoScriptWithoutAPlayerSwitchesItsObjectOffWithAWarning) {
  // The plus sign turns each lambda into a plain function pointer, which gives the three entries
  // the one type that the list needs.
  const auto scripts = {
      +[](GameObject* o) -> engine::Behaviour* { return o->AddComponent<touch_hud::DemoSceneController>(); },
      +[](GameObject* o) -> engine::Behaviour* { return o->AddComponent<touch_hud::DemoMotionController>(); },
      +[](GameObject* o) -> engine::Behaviour* { return o->AddComponent<touch_hud::DemoPlayController>(); },
  };
  for (auto add : scripts) {
    // Cleared for each script, so the single warning counted below belongs to this one.
    log.Clear();
    auto* object = GameObject::Create("Demo");
    engine::Behaviour* script = add(object);
    Step();
    EXPECT_FALSE(object->activeSelf()) << script->GetType().Name();
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(touch_hud::DemoPlayerPresenter::kNoPlayerTail));
    EXPECT_TRUE(log.Contains(script->ToString()));
    EXPECT_EQ(log.ErrorCount(), 0);
  }
}

// The player presenter on the player of a demonstration scene whose own script is switched off
// before it starts.
class DemoPlayerPresenterTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The folder must be set before the load, which looks up the scene's build index there.
    assets.emplace(lantern_test::TestsDir() / "touch_hud/data/demos");
    engine::SceneManager::LoadScene(2);
    // One step brings the scene in, and its script is switched off straight after; more steps here
    // would let it start and take hold of the player.
    Application::Step();
    GameObject::Find("Play")->SetActive(false);
    player = GameObject::Find("Player");
    Application::StepFrames(10);
  }
  std::optional<lantern_test::ScopedAssetsFolder> assets;
  GameObject* player = nullptr;
};

TEST_F(DemoPlayerPresenterTest, TheFoldOutPanelOpensFrom1024PixelsWide) {
  for (const auto& [width, open] : {std::pair{1024, true}, std::pair{1023, false}}) {
    Screen::SetResolution(width, 768, true);
    touch_hud::DemoPlayerPresenter presenter(player);
    EXPECT_EQ(presenter.panelOpen, open) << width;
    // The panel is flipped by hand first, so the check after OnScreenEntered shows the width rule
    // being applied again.
    presenter.panelOpen = !open;
    presenter.OnScreenEntered();
    EXPECT_EQ(presenter.panelOpen, open) << width;
  }
}

TEST_F(DemoPlayerPresenterTest, AFreezeWithoutTheViewFlagHoldsOnlyTheMotorAndLeavingTheScreenReleasesIt) {
  touch_hud::DemoPlayerPresenter presenter(player);
  const Vector3 before = player->transform()->position();
  const char* state = touch_hud::DemoPlayerPresenter::kFreezeState;
  // The look is given as pitch then yaw: the camera turns to yaw 90 although its own state is not
  // frozen.
  presenter.Freeze(before + Vector3(5, 0, 0), Vector2(10, 90));
  EXPECT_TRUE(presenter.motor->IsStateEnabled(state));
  EXPECT_FALSE(presenter.playerCamera->IsStateEnabled(state));
  EXPECT_FALSE(presenter.input->IsStateEnabled(state));
  EXPECT_NEAR(presenter.playerCamera->Yaw(), 90, 1e-4f);
  EXPECT_NEAR((player->transform()->position() - before).x, 5, 1e-4f);

  presenter.OnScreenEntered();
  EXPECT_FALSE(presenter.motor->IsStateEnabled(state));
  EXPECT_EQ(presenter.frozenFromPosition, Vector3::zero());
  // Leaving the screen also undoes the move of 5 units: the player is back where it stood before
  // the freeze.
  EXPECT_NEAR((player->transform()->position() - before).magnitude(), 0, 1e-4f);

  presenter.Freeze(true, before, Vector2(0, 0));
  EXPECT_TRUE(presenter.playerCamera->IsStateEnabled(state));
  EXPECT_TRUE(presenter.input->IsStateEnabled(state));
  presenter.Unfreeze();
  EXPECT_FALSE(presenter.input->IsStateEnabled(state));
}

TEST_F(DemoPlayerPresenterTest, TheActiveWeaponPartFollowsWeaponSwitches) {
  auto weapon = [this](const char* name) -> GameObject* {
    // The true includes inactive children, since weapons not in hand are inactive.
    for (auto* held : player->GetComponentsInChildren<gameplay::FirstPersonWeapon>(true))
      if (held->gameObject()->name() == name) return held->gameObject();
    return nullptr;
  };
  ASSERT_NE(weapon("2 Pistol"), nullptr);
  auto* pistolPart = weapon("2 Pistol")->AddComponent<gameplay::WeaponEmitter>();
  auto* riflePart = weapon("3 Rifle")->AddComponent<gameplay::WeaponEmitter>();
  touch_hud::DemoPlayerPresenter presenter(player);
  presenter.weaponSelector->SwitchInstantly(2);
  ASSERT_EQ(presenter.ActiveWeaponPart(), pistolPart);
  presenter.weaponSelector->SwitchInstantly(3);
  EXPECT_EQ(presenter.ActiveWeaponPart(), riflePart) << "the pistol's part went inactive with it";
  // With the rifle's part disabled and the selector at 0, no active part is left to return, and
  // the answer is null without an error.
  riflePart->SetEnabled(false);
  presenter.weaponSelector->SwitchInstantly(0);
  EXPECT_EQ(presenter.ActiveWeaponPart(), nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace demo_presenter_test
