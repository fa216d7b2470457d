/*
 * Tests the small components that choose the next scene or object from stored preferences:
 * recording the level number, continuing, choosing between new game and continue, and the first
 * run gate and its choice. A typical test stores a value, creates the component inactive with
 * Starting, fills its fields and activates it with Run. It then steps the engine until the log or
 * the current scene shows the outcome. Preferences, log and fade direction are shared by the
 * passes of a loop, so a pass resets those it is about to check.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneManager.h"
#include "FlowFixture.h"
#include "progress/levels/ContinueLoader.h"
#include "progress/levels/FirstRunChoice.h"
#include "progress/levels/FirstRunGate.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/levels/LevelNumberSetter.h"
#include "progress/levels/NewOrContinueLoader.h"
#include "progress/levels/StartedFlagSwitch.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace level_flow_test {

using engine::Application;
using engine::GameObject;
using engine::PlayerPrefs;
using progress::LevelFlowKeys;
using ::testing::ElementsAreArray;

constexpr const char* kLevel = LevelFlowKeys::kLevelNumberKey;
constexpr const char* kStarted = LevelFlowKeys::kGameStartedKey;

// Scene names carry two digits, so 5 gives level05 and 12 gives level12.
std::string LevelScene(int k) { return k < 10 ? "level0" + std::to_string(k) : "level" + std::to_string(k); }

class LevelFlowTest : public flow_test::FlowTest {
 protected:
  // The component sits on an inactive object, so its fields can be set before it starts. Nothing
  // happens until Run is called.
  template <typename T>
  static T* Starting(const std::string& name = "Flow") {
    return Obj(name, false)->AddComponent<T>();
  }
  // Only activates the object. The caller must still step the engine before checking the effects.
  static void Run(engine::Component* c) { c->gameObject()->SetActive(true); }
  // A scene of the build without flow scripts (a fader and a marker), so a level's own number setter is gone.
  static void LeaveForPlainScene() {
    engine::SceneManager::LoadScene("scene_a");
    Application::Step();
  }
  static std::vector<int> Flags() {
    std::vector<int> v;
    // The default of -1 keeps a missing key apart from a flag that was stored as 0.
    for (int n = 1; n <= 6; ++n) v.push_back(PlayerPrefs::GetInt(LevelFlowKeys::CollectibleFlagKey(n), -1));
    return v;
  }
  static void SetAllFlags(int value) {
    for (int n = 1; n <= 6; ++n) PlayerPrefs::SetInt(LevelFlowKeys::CollectibleFlagKey(n), value);
  }
};

TEST_F(LevelFlowTest, EachLevelNumberVariantWritesItsKeys) {
  struct Case {
    int level;
    bool reset;
    int levelNumber;          // stored afterwards
    int started;              // GameStarted afterwards (was 5)
    std::vector<int> flags;   // afterwards (all were 1)
  };
  // Level 1 has two variants. The plain one marks the game as started and keeps the flags, while
  // the reset one clears all six flags and leaves the mark alone. Level 2 clears only flags 1 and
  // 2.
  std::vector<Case> cases = {
      {1, false, 1, 1, {1, 1, 1, 1, 1, 1}},
      {1, true, 1, 5, {0, 0, 0, 0, 0, 0}},
      {2, false, 2, 5, {0, 0, 1, 1, 1, 1}},
  };
  // Levels 3 to 12 write nothing but their own number.
  for (int k = 3; k <= 12; ++k) cases.push_back({k, false, k, 5, {1, 1, 1, 1, 1, 1}});
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.reset ? " reset" : ""));
    PlayerPrefs::DeleteAll();
    // No variant writes 99 or 5, so a value still in place afterwards means that its key was not
    // touched.
    PlayerPrefs::SetInt(kLevel, 99);
    PlayerPrefs::SetInt(kStarted, 5);
    SetAllFlags(1);
    auto* setter = Starting<progress::LevelNumberSetter>();
    setter->level = c.level;
    setter->newGameReset = c.reset;
    Run(setter);
    Application::Step();
    EXPECT_EQ(PlayerPrefs::GetInt(kLevel), c.levelNumber);
    EXPECT_EQ(PlayerPrefs::GetInt(kStarted), c.started);
    EXPECT_THAT(Flags(), ElementsAreArray(c.flags));
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LevelFlowTest, ALevelNumberSetterWithoutAVariantRecordsNothing) {
  // The numbers 0 and 13 lie just outside the levels 1 to 12. The third pair fails for another
  // reason: level 2 has no reset variant.
  for (auto [level, reset] : {std::pair{0, false}, std::pair{13, false}, std::pair{2, true}}) {
    auto* setter = Starting<progress::LevelNumberSetter>();
    setter->level = level;
    setter->newGameReset = reset;
    Run(setter);
  }
  // One step starts all three setters, which gives one error each. The missing key then shows that
  // a refused setter stores nothing at all.
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey(kLevel));
}

TEST_F(LevelFlowTest, ContinueLoadsTheStoredLevelAfterOneSecondBehindAFadeOut) {
  // Takes the first level, one in the middle and the last. The wait has to be the same for each,
  // however many level numbers are tested before the match.
  for (int k : {1, 5, 12}) {
    SCOPED_TRACE("level " + std::to_string(k));
    LeaveForPlainScene();
    PlayerPrefs::SetInt(kLevel, k);
    Run(Starting<progress::ContinueLoader>());
    float start = engine::Time::time();
    // Waits for the log line about the load and not for the new scene, so the measured time is the
    // loader's own delay without the load itself.
    auto asked = StepUntil([&] { return Logged("starts loading " + LevelScene(k)); }, 3);
    ASSERT_TRUE(asked);
    EXPECT_NEAR(*asked - start, 1.0f, 0.02f) << "one wait, none for the failed tests";
    EXPECT_TRUE(FadingOutAt(0.5f));
    ASSERT_TRUE(StepUntilScene(LevelScene(k), 1));
    EXPECT_EQ(PlayerPrefs::GetInt(kLevel), k);
    log.Clear();
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(LevelFlowTest, ContinueWithANumberOutsideTheLevelsStartsLevelOneWithAWarning) {
  // A stored 0 stands for a missing key: the branch below deletes it, and the loader then reads 0,
  // which is also the number named in its warning.
  for (int stored : {0, 13, -1}) {
    SCOPED_TRACE("stored " + std::to_string(stored));
    LeaveForPlainScene();
    if (stored == 0)
      PlayerPrefs::DeleteKey(kLevel);
    else
      PlayerPrefs::SetInt(kLevel, stored);
    Run(Starting<progress::ContinueLoader>());
    ASSERT_TRUE(StepUntilScene("level01", 3));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(Logged("the saved level number " + std::to_string(stored) + " is not 1 to 12"));
    // Each pass expects exactly one warning, so the log must be empty before the next one.
    log.Clear();
  }
}

TEST_F(LevelFlowTest, NewOrContinueHidesFadesAndLoadsByTheStartedMark) {
  struct Case {
    int started;
    const char* scene;  // null: nothing happens
  };
  // Mark 0 starts a new game and mark 1 continues. Mark 2 fits neither, so nothing is hidden,
  // faded or loaded.
  for (Case c : {Case{0, "level01"}, Case{1, "continue"}, Case{2, nullptr}}) {
    SCOPED_TRACE("started " + std::to_string(c.started));
    LeaveForPlainScene();
    PlayerPrefs::SetInt(kStarted, c.started);
    // The passes that load a scene leave the fader fading out. Without this, the pass with mark 2
    // could see that old fade and fail.
    progress::SceneTransitionFader::StartFadeIn(0.3f);
    auto* loader = Starting<progress::NewOrContinueLoader>();
    loader->hideFirst = Obj("Buttons");
    loader->hideSecond = Obj("Pages");
    Run(loader);
    Application::Step();
    if (c.scene == nullptr) {
      EXPECT_TRUE(loader->hideFirst->activeSelf());
      EXPECT_FALSE(FadingOutAt(0.5f));
      // Two seconds is twice the delay of the working cases, so a load that was merely late would
      // have shown by now.
      Application::StepSeconds(2);
      EXPECT_EQ(SceneName(), "scene_a");
      continue;
    }
    EXPECT_FALSE(loader->hideFirst->activeSelf());
    EXPECT_FALSE(loader->hideSecond->activeSelf());
    EXPECT_TRUE(FadingOutAt(0.5f));
    float start = engine::Time::time();
    // This time runs until the new scene is current, so it covers the load as well as the 1 second
    // delay.
    auto at = StepUntilScene(c.scene, 2);
    ASSERT_TRUE(at);
    EXPECT_NEAR(*at - start, 1.0f, 0.05f);
  }
}

TEST_F(LevelFlowTest, NewOrContinueWithoutItsObjectsStopsBeforeTheFade) {
  auto* loader = Starting<progress::NewOrContinueLoader>();
  // Only the second object is given. The sequence stops at the empty first field, so the second
  // stays visible and neither the fade nor the load is reached.
  loader->hideSecond = Obj("Pages");
  Run(loader);
  Application::StepSeconds(2);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(loader->hideSecond->activeSelf());
  EXPECT_FALSE(FadingOutAt(0.5f));
  EXPECT_FALSE(Logged("loads"));
}

TEST_F(LevelFlowTest, TheStartedSwitchShowsOneOfTwoObjects) {
  struct Case {
    int started;
    bool startedShown;
    bool notStartedShown;
  };
  // Both objects start shown; an unknown mark leaves them so.
  for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}}) {
    SCOPED_TRACE("started " + std::to_string(c.started));
    // With mark 0 only the object for a new game stays shown, and with mark 1 only the one for
    // continuing.
    PlayerPrefs::SetInt(kStarted, c.started);
    auto* sw = Starting<progress::StartedFlagSwitch>();
    sw->startedObject = Obj("Continue");
    sw->notStartedObject = Obj("New game");
    Run(sw);
    Application::Step();
    EXPECT_EQ(sw->startedObject->activeSelf(), c.startedShown);
    EXPECT_EQ(sw->notStartedObject->activeSelf(), c.notStartedShown);
  }
}

TEST_F(LevelFlowTest, TheGateReadsTheFirstRunMarkBeforeItsFourSeconds) {
  struct Case {
    int done;
    const char* scene;
  };
  for (Case c : {Case{0, "first_run"}, Case{1, "menu"}}) {
    SCOPED_TRACE(c.scene);
    LeaveForPlainScene();
    PlayerPrefs::SetInt(LevelFlowKeys::kFirstRunDoneKey, c.done);
    Run(Starting<progress::FirstRunGate>());
    // The gate reads the mark during this step, so the step has to come before the value is
    // swapped below. The other way round, the gate would choose the wrong scene.
    Application::Step();
    PlayerPrefs::SetInt(LevelFlowKeys::kFirstRunDoneKey, 1 - c.done);  // too late to matter
    float start = engine::Time::time();
    // The limit of 6 leaves room beyond the expected 4 seconds, so a late load fails on the time
    // check and not on the missing log line.
    auto asked = StepUntil([&] { return Logged(std::string("starts loading ") + c.scene); }, 6);
    ASSERT_TRUE(asked);
    EXPECT_NEAR(*asked - start, 4.0f, 0.05f);
    EXPECT_TRUE(StepUntilScene(c.scene, 1));
    log.Clear();
  }
}

TEST_F(LevelFlowTest, AFirstRunChoiceStoresItsDefaultsAndLoadsTheMenu) {
  for (int choice : {2, 1}) {
    SCOPED_TRACE("choice " + std::to_string(choice));
    // Removes what the previous pass stored, so the checks below can only be met by this choice.
    PlayerPrefs::DeleteAll();
    // Starts from level 0 so that the change to level 4 is visible.
    engine::QualitySettings::SetQualityLevel(0, false);
    auto* first_run = Starting<progress::FirstRunChoice>();
    first_run->variantChoice = choice;
    Run(first_run);
    Application::Step();
    // The stored quality and the engine's level are different scales: the preference holds 2 while
    // the engine runs at level 4.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey), 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_TRUE(engine::QualitySettings::lastChangeWasExpensive());
    EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kVariantChoiceKey), choice);
    // This is the mark that FirstRunGate reads, so the next start goes to the menu and not to the
    // first run scene.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelFlowKeys::kFirstRunDoneKey), 1);
    EXPECT_TRUE(FadingOutAt(0.5f));
    float start = engine::Time::time();
    auto asked = StepUntil([&] { return Logged("starts loading menu"); }, 2);
    ASSERT_TRUE(asked);
    EXPECT_NEAR(*asked - start, 1.0f, 0.05f);
    EXPECT_TRUE(StepUntilScene("menu", 1));
    log.Clear();
  }
  // Only 1 and 2 are valid choices. The log was cleared at the end of the last pass, so the single
  // error comes from this component.
  auto* odd = Starting<progress::FirstRunChoice>();
  odd->variantChoice = 3;
  Run(odd);
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace level_flow_test
