/*
 * Runs the screen fader, the two menu buttons and the progress resetter through simulated frames
 * and checks alpha, saved keys, sprites and loaded scenes. The fixture puts a fader on the main
 * camera and advances time in tenths of a second. A button press starts the fader's fade-out, and
 * the new scene appears once that fade has run. The buttons take their state from PlayerPrefs
 * during a frame, so a test that changes a key has to step before it looks at them.
 */
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/gui/GUIRecord.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "progress/menus/MenuContinueButton.h"
#include "progress/saved/SavedKeys.h"
#include "progress/levels/ScreenFader.h"
#include "support/EngineTest.h"

#include <filesystem>

namespace menu_fader_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::PlayerPrefs;
using engine::SceneManager;
using progress::MenuContinueButton;
using progress::SavedKeys;
using progress::ScreenFader;

std::filesystem::path DataDir() { return lantern_test::TestsDir() / "progress/data"; }

class MenuAndFaderTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At 0.3 alpha per second a frame of 0.1 s moves the fader by 0.03, so the 0.01 tolerances
    // below catch even one frame too many or too few.
    Application::SetFrameDelta(0.1f);
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    fader = camera->AddComponent<ScreenFader>();
    fader->fadeTexture = new engine::Texture2D(2, 2);
  }
  static MenuContinueButton* Button(int mode) {
    auto* go = GameObject::Create(mode == 0 ? "NewGame" : "Continue");
    // The object stays inactive while mode, scene, sprite renderer and label are filled in, and is
    // activated last so that the button starts with its references in place.
    go->SetActive(false);
    go->AddComponent<engine::BoxCollider>();
    auto* b = go->AddComponent<MenuContinueButton>();
    b->mode = mode;
    b->newGameScene = "first_level";
    b->spriteRenderer = go->AddComponent<engine::SpriteRenderer>();
    b->label = go->AddComponent<engine::TextMesh>();
    go->SetActive(true);
    return b;
  }

  ScreenFader* fader = nullptr;
};

TEST_F(MenuAndFaderTest, FaderFadesInAndOutAtItsSpeedAndFreezesOnAnotherDirection) {
  Application::StepSeconds(1.0f);
  EXPECT_NEAR(fader->alpha, 0.7f, 0.01f) << "0.3 per second from covered";
  const auto* drawn = GUIRecord::LastPass().OfKind(GUICallKind::DrawTexture).at(0);
  EXPECT_EQ(drawn->depth, ScreenFader::kDepth);
  EXPECT_NEAR(drawn->color.a, fader->alpha, 1e-6f);
  EXPECT_EQ(drawn->rect, engine::Rect(0, 0, 1280, 720));
  // Another three seconds would take alpha from 0.7 to -0.2; the exact comparison with zero shows
  // that it is clamped.
  Application::StepSeconds(3.0f);
  EXPECT_EQ(fader->alpha, 0.0f);
  EXPECT_EQ(GUIRecord::LastPass().Count(GUICallKind::DrawTexture), 1) << "still drawn, transparent";

  fader->FadeOut();
  Application::StepSeconds(2.0f);
  EXPECT_NEAR(fader->alpha, 0.6f, 0.01f);
  // Clamped at the other end too: 0.6 plus 1.5 would be 2.1, and the fader stops at 1.
  Application::StepSeconds(5.0f);
  EXPECT_EQ(fader->alpha, 1.0f);
  EXPECT_EQ(GUIRecord::LastPass().OfKind(GUICallKind::DrawTexture).at(0)->color.a, 1.0f);

  // A direction that is neither fade-in nor fade-out freezes alpha and also stops the drawing,
  // unlike a finished fade-in, which still draws its transparent texture.
  fader->fadeDirection = 2;
  fader->alpha = 0.4f;
  Application::StepSeconds(1.0f);
  EXPECT_EQ(fader->alpha, 0.4f);
  EXPECT_EQ(GUIRecord::LastPass().Count(GUICallKind::DrawTexture), 0);
}

TEST_F(MenuAndFaderTest, NewGameDeletesTheProgressAndLoadsAfterTheFade) {
  SceneManager::SetBuildList({DataDir() / "scenes/first_level.json"});
  PlayerPrefs::SetString(SavedKeys::kCheckpointSceneKey, "saved_level");
  PlayerPrefs::SetInt(SavedKeys::kSpareBatteriesKey, 3);
  // Starting uncovered makes the fade-out run its full length, 1 / 0.3 or about 3.33 seconds,
  // which the waits below depend on.
  fader->alpha = 0.0f;
  auto* newGame = Button(MenuContinueButton::kNewGame);
  auto* cont = Button(MenuContinueButton::kContinue);
  Application::Step();
  EXPECT_EQ(cont->spriteRenderer->color().a, 1.0f);
  newGame->Press();
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::kCheckpointSceneKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::kSpareBatteriesKey));
  EXPECT_EQ(fader->fadeDirection, ScreenFader::kFadeOut);
  // The Continue button notices the deleted key in its next frame, not during the other button's
  // press.
  Application::Step();
  EXPECT_EQ(cont->spriteRenderer->color().a, MenuContinueButton::kGreyedAlpha);
  EXPECT_EQ(cont->label->color().a, MenuContinueButton::kGreyedAlpha);
  EXPECT_FALSE(cont->buttonCollider->enabled());
  EXPECT_EQ(newGame->buttonCollider.get(), nullptr) << "the new-game button never looks up its collider";

  // With the step above, 3.1 seconds have passed and alpha is about 0.93, so the menu is still
  // there; half a second more passes the 3.33 seconds of the fade.
  Application::StepSeconds(3.0f);
  EXPECT_NE(GameObject::Find("NewGame"), nullptr) << "still fading";
  Application::StepSeconds(0.5f);
  EXPECT_NE(GameObject::Find("FirstLevel"), nullptr);
}

TEST_F(MenuAndFaderTest, ContinueIsGreyedWithoutACheckpointSceneAndLoadsItOnceAfterTheFade) {
  SceneManager::SetBuildList({DataDir() / "scenes/first_level.json", DataDir() / "scenes/saved_level.json"});
  fader->alpha = 0.0f;
  auto* cont = Button(MenuContinueButton::kContinue);
  Application::Step();
  EXPECT_EQ(cont->spriteRenderer->color().a, MenuContinueButton::kGreyedAlpha);
  EXPECT_FALSE(cont->buttonCollider->enabled());

  // The same button has to recover from grey when the key appears, so its state cannot be fixed at
  // start.
  PlayerPrefs::SetString(SavedKeys::kCheckpointSceneKey, "saved_level");
  Application::Step();
  EXPECT_TRUE(cont->buttonCollider->enabled());
  EXPECT_EQ(cont->label->color().a, 1.0f);
  // The first press arrives as the engine's mouse message and the second as a direct call while
  // the fade is running; the second must not turn the fade around or spoil the load.
  cont->SendMessage("OnMouseUpAsButton");
  Application::Step();
  cont->Press();
  EXPECT_EQ(fader->fadeDirection, ScreenFader::kFadeOut);
  Application::StepSeconds(4.0f);
  EXPECT_NE(GameObject::Find("SavedLevel"), nullptr);
  EXPECT_TRUE(PlayerPrefs::HasKey(SavedKeys::kCheckpointSceneKey)) << "continue keeps the progress";
}

// A button without a source of its own clicks on the one its scene chose.
TEST_F(MenuAndFaderTest, ButtonKeepsTheScenesSourceWhenItHasNoneOfItsOwn) {
  auto* chosen = GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  auto* button = Button(MenuContinueButton::kNewGame);
  button->audioSource = chosen;
  button->clickSound = engine::AudioClip::Create("click", 500, 1, 1000);
  // This frame lets the button start on an object that carries no audio source; the reference
  // assigned above has to survive it.
  Application::Step();
  button->Press();
  EXPECT_EQ(chosen->oneShotHistory().size(), 1u);
}

TEST_F(MenuAndFaderTest, ButtonSpritesFollowPressHoverAndRelease) {
  auto* b = Button(MenuContinueButton::kNewGame);
  engine::Sprite* sprites[3];
  // The loop variable is a reference to the pointer, so the assignment fills the array itself.
  for (engine::Sprite*& s : sprites) s = engine::Sprite::Create(new engine::Texture2D(2, 2), {0, 0, 2, 2}, {0.5f, 0.5f});
  b->pressedSprite = sprites[0];
  b->normalSprite = sprites[1];
  b->hoverSprite = sprites[2];
  b->PressDown();
  b->Hover();
  EXPECT_EQ(b->spriteRenderer->sprite(), sprites[0]) << "hover does not replace the held picture";
  // Releasing ends the held state; without it the second hover would leave the pressed sprite in
  // place.
  b->Release();
  b->Hover();
  EXPECT_EQ(b->spriteRenderer->sprite(), sprites[2]);
}

TEST_F(MenuAndFaderTest, ProgressResetterDeletesEverythingAtStart) {
  // A key that is not checkpoint progress, stored to show that the resetter clears options as
  // well.
  PlayerPrefs::SetInt("QualitySetting", 2);
  PlayerPrefs::SetString(SavedKeys::kCheckpointSceneKey, "saved_level");
  GameObject::Create("Reset")->AddComponent<progress::ProgressResetter>();
  Application::Step();
  EXPECT_FALSE(PlayerPrefs::HasKey("QualitySetting"));
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::kCheckpointSceneKey));
}

}  // namespace menu_fader_test
