/*
 * Plays the level flow from the launch scene through menus, levels and the continue scene,
 * clicking buttons found in the recorded GUI and stepping until the expected scene is active.
 * Arrivals through the helpers also check the new scene's fade from black. Progress passes between
 * scenes in PlayerPrefs under the LevelFlowKeys names, so the tests read those values beside what
 * is on screen. The last test replaces the helper clicks with an input script and compares the log
 * in order.
 */
#include "engine/scene/Assets.h"
#include "engine/gui/GUIRecord.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneManager.h"
#include "FlowFixture.h"
#include "progress/levels/LevelFlowKeys.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace game_flow_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::PlayerPrefs;
using progress::LevelFlowKeys;
using progress::SceneTransitionFader;
using ::testing::ElementsAreArray;

// The game as the build list has it, started from its launch scene on an empty store.
class GameFlowTest : public flow_test::FlowTest {
 protected:
  // Anything the launch scene should find in the store must be written before this call. The
  // immediate load steps no frame, so the fade check sees the very first one.
  void Launch() {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetBuildIndex("launch")));
    ExpectOpensFromBlack(SceneTransitionFader::kInitialSpeed);
  }
  // Runs the first frame of a freshly switched scene and the one after: its fader starts opaque and
  // clears at `speed`, one step per frame.
  void ExpectOpensFromBlack(float speed) {
    // Must be called straight after the switch, as a frame stepped in between would already have
    // lowered the alpha. At speed 0.5 and a frame of 0.02 s, for example, the first frame draws
    // 0.99 and the second leaves 0.98.
    SCOPED_TRACE("scene " + SceneName());
    Application::Step();
    EXPECT_EQ(SceneTransitionFader::fadeDirection, SceneTransitionFader::kFadeIn);
    EXPECT_EQ(SceneTransitionFader::fadeSpeed, speed);
    float expected = 1.0f - speed * engine::Time::deltaTime();
    auto draws = GUIRecord::LastPass().OfKind(GUICallKind::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->color.a, expected);
    EXPECT_EQ(draws[0]->rect, engine::Rect(0, 0, 1280, 720));
    Application::Step();
    // Subtracts step by step, as the fader does, because the exact comparison below would not
    // forgive the different rounding of a single subtraction of two steps.
    expected = expected - speed * engine::Time::deltaTime();
    EXPECT_EQ(SceneTransitionFader::alpha, expected);
  }
  // Searches the last drawn GUI pass, so the current scene must have drawn a frame first. The
  // click takes effect in later frames, which is why callers step or wait for a scene next. A
  // failed assertion leaves only this helper, and the calling test goes on.
  void Press(const std::string& text) {
    const auto* button = GUIRecord::LastPass().Find(GUICallKind::Button, text);
    ASSERT_NE(button, nullptr) << "no button '" << text << "' in " << SceneName();
    GUIRecord::Click(button->rect);
  }
  // The speed is the one the new scene's fader is expected to open with; the seconds limit the
  // wait in game time.
  void ArriveAt(const std::string& scene, float speed, float seconds = 6) {
    ASSERT_TRUE(StepUntilScene(scene, seconds)) << "still in " << SceneName();
    ExpectOpensFromBlack(speed);
  }
  static bool Shown(const char* path) { return GameObject::Find(path) != nullptr; }
  static std::vector<int> Flags() {
    std::vector<int> v;
    for (int n = 1; n <= 6; ++n) v.push_back(PlayerPrefs::GetInt(LevelFlowKeys::CollectibleFlagKey(n)));
    return v;
  }
};

TEST_F(GameFlowTest, AFirstLaunchRunsThroughTheMenusIntoLevelOneAndContinuesThere) {
  Launch();
  ArriveAt("first_run", SceneTransitionFader::kInitialSpeed);
  EXPECT_NEAR(engine::Time::time(), 4, 0.1f);
  Press("First");
  ArriveAt("menu", 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kFirstRunDoneKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey), 2);
  // The stored quality is a choice number of its own, not the engine's level: choice 2 goes with
  // engine level 4.
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey), 2);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
  EXPECT_TRUE(Shown("MainButtons/NewGameButton"));
  EXPECT_FALSE(Shown("MainButtons/ContinueButton"));

  // Collectibles found in an earlier game are cleared when a new one starts.
  for (int n = 1; n <= 6; ++n) PlayerPrefs::SetInt(LevelFlowKeys::CollectibleFlagKey(n), 1);
  Press("New game");
  ArriveAt("level01", 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kLevelNumberKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey), 1);
  EXPECT_THAT(Flags(), ElementsAreArray({0, 0, 0, 0, 0, 0}));

  Press("Take");
  // The click on Take is handled in this frame; only then is the first flag set.
  Application::Step();
  EXPECT_THAT(Flags(), ElementsAreArray({1, 0, 0, 0, 0, 0}));
  Press("Menu");
  ArriveAt("menu", 0.5f);
  EXPECT_TRUE(Shown("MainButtons/ContinueButton"));
  EXPECT_FALSE(Shown("MainButtons/NewGameButton"));
  Press("Collection");
  Application::Step();
  EXPECT_TRUE(Shown("Pages/Collection/Marker1"));
  EXPECT_FALSE(Shown("Pages/Collection/Marker2"));

  Press("Continue");
  // Continue passes through a scene of its own, which then loads the level whose number was
  // recorded.
  ArriveAt("continue", 0.5f);
  ArriveAt("level01", 0.5f);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(GameFlowTest, ContinueResumesTheLevelLastStartedEvenWhenReachedDirectly) {
  // With this key set, the launch scene goes directly to the menu and skips the first-run choice.
  PlayerPrefs::SetInt(LevelFlowKeys::kFirstRunDoneKey, 1);
  Launch();
  ArriveAt("menu", SceneTransitionFader::kInitialSpeed);
  EXPECT_TRUE(Shown("MainButtons/NewGameButton")) << "level 1 never started";
  engine::SceneManager::LoadScene("level03");
  ArriveAt("level03", SceneTransitionFader::kInitialSpeed);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kLevelNumberKey), 3);
  // Entering level 3 records its number but does not mark a game as started, so the menu goes on
  // offering a new game.
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kGameStartedKey), 0);
  Press("Menu");
  ArriveAt("menu", 0.5f);
  Press("New game");  // not started: a new game, whatever level was reached
  ArriveAt("level01", 0.5f);

  engine::SceneManager::LoadScene("level07");
  // The fade speed is static and outlives the scene. This direct load opens at the 0.5 left by the
  // menu fades, whereas level03 above, loaded before any of them, opened at the initial speed.
  ArriveAt("level07", 0.5f);
  Press("Menu");
  ArriveAt("menu", 0.5f);
  Press("Continue");
  ArriveAt("continue", 0.5f);
  ArriveAt("level07", 0.5f);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// What `lantern run launch --frames 1500 --input scenes/flow.input` does, in-process.
TEST_F(GameFlowTest, TheScriptedRunWalksTheMenusIntoLevelOneAndQuits) {
  engine::Input::PlayScript(engine::InputScript::Load(engine::Assets::Root() / "scenes" / "flow.input"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetBuildIndex("launch")));
  int frames = 0;
  // The frame limit keeps a script that never reaches its quit from looping forever; the check
  // below then fails.
  for (; frames < 1500 && !Application::quitRequested(); ++frames) Application::Step();
  EXPECT_LT(frames, 1500) << "the script ends with quit";
  // Order and number of lines both count, so an added or moved log line in any of these scenes
  // breaks the comparison. level01 logs the same two lines on both arrivals, through New game and
  // through Continue.
  EXPECT_THAT(log.Texts(engine::LogType::Log),
              ElementsAreArray({
                  "Gate (FirstRunGate): starts loading first_run",
                  "FirstChoiceButton (ScreenButton): pressed",
                  "FirstChoice (FirstRunChoice): starts loading menu",
                  "SettingsTab (ScreenButton): pressed",
                  "High (ScreenButton): pressed",
                  "VariantsTab (ScreenButton): pressed",
                  "SecondVariant (ScreenButton): pressed",
                  "SecondVariant (VariantSwitchButton): variant choice 1 stored",
                  "CollectionTab (ScreenButton): pressed",
                  "NewGameButton (ScreenButton): pressed",
                  "PlayAction (NewOrContinueLoader): loads level01",
                  "Level (LevelNumberSetter): new game, collectibles cleared, level 1 recorded",
                  "Level (LevelNumberSetter): level 1 recorded",
                  "TakeButton (ScreenButton): pressed",
                  "Relic (CollectiblePickup): collectible 1 found",
                  "MenuButton (ScreenButton): pressed",
                  "ToMenu (LevelEndSequence): loads menu",
                  "CollectionTab (ScreenButton): pressed",
                  "ContinueButton (ScreenButton): pressed",
                  "PlayAction (NewOrContinueLoader): loads continue",
                  "Loader (ContinueLoader): starts loading level01",
                  "Level (LevelNumberSetter): new game, collectibles cleared, level 1 recorded",
                  "Level (LevelNumberSetter): level 1 recorded",
                  "MenuButton (ScreenButton): pressed",
                  "ToMenu (LevelEndSequence): loads menu",
                  "Quit (ScreenButton): pressed",
                  "Quit (QuitButton): quit",
              }));
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "every click has its clip";
  // The first-run choice stored a variant before the script pressed the second one; the later
  // press wins.
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey), 2);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
}

}  // namespace game_flow_test
