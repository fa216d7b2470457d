/*
 * Checks switching between the scenes of a build list, at once, at the end of a frame or as an
 * asynchronous load. Each switching test starts in scene 0 with its first frame already run and
 * the recorded calls cleared, then requests a load and steps frames to see when it takes effect. A
 * request that fails must leave the old scene untouched, with one error. The later fixtures
 * replace the build list: one with entries that lead out of the assets folder, the other with the
 * list of the real assets.
 */
#include "engine/core/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "SceneProbes.h"
#include "TestData.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

namespace scene_manager_test {

using engine::Application;
using engine::AsyncOperation;
using engine::GameObject;
using engine::LogType;
using engine::Scene;
using engine::SceneManager;
using engine_test_data::DataFile;
using scene_test::SceneOrderRecorder;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Returns the recorder's shared list by reference, so the tests can add their own marks between
// the recorded calls.
std::vector<std::string>& Calls() { return SceneOrderRecorder::calls(); }
// Returns the calls so far and leaves the list empty, so each expectation covers only what
// happened since the last one.
std::vector<std::string> Take() { return std::exchange(Calls(), {}); }

// Waits for a load from a behaviour's coroutine, by reference or by the shared operation.
engine::Coroutine AwaitLoad(std::shared_ptr<AsyncOperation> op, bool by_reference, std::string tag) {
  // The parameters are taken by value because a coroutine keeps its own copies while it is
  // suspended. The copied pointer keeps the operation alive, which `co_await *op` depends on.
  if (by_reference)
    co_await *op;
  else
    co_await op;
  // The scene name is read on resuming, so the mark shows which scene was active when the wait
  // ended.
  Calls().push_back(tag + " resumed in " + Application::loadedLevelName());
}

// Build list: 0 first (Keeper survives loads, Old does not), 1 second (New), 2 a broken file.
class SceneManagerTest : public engine_test_data::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    SceneManager::SetBuildList({DataFile("scenes/first.json"), DataFile("scenes/second.json"),
                                DataFile("scenes/broken.json")});
    // Loaded at once, without waiting for the end of a frame. The step after it runs the Start
    // calls of this scene, and the clear drops them so that they do not show up in a test.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(0));
    Application::Step();
    Calls().clear();
  }
  // Looked up by name on each call and not checked for null, so it needs a scene in which Keeper
  // exists.
  SceneOrderRecorder* Keeper() { return GameObject::Find("Keeper")->GetComponent<SceneOrderRecorder>(); }
};

TEST_F(SceneManagerTest, SwitchesAtTheEndOfTheFrameKeepingDontDestroyOnLoadObjects) {
  // Held across the switch, to prove below that the very same object survives and not a new one of
  // the same name.
  GameObject* keeper = GameObject::Find("Keeper");
  auto* crate = engine::Resources::Load<GameObject>("props/Crate");
  ASSERT_NE(crate, nullptr);
  // A scene compares by name, path and build index; the name is the file name without its
  // extension.
  EXPECT_EQ(SceneManager::GetActiveScene(), Scene("first", DataFile("scenes/first.json").generic_string(), 0));
  // Lets half a minute's worth of nothing but frames pass would prove little less: what matters is
  // that time has run, so the zero after the switch below shows a reset.
  Application::StepFrames(30);

  SceneManager::LoadScene("second");
  EXPECT_NE(GameObject::Find("Old"), nullptr) << "nothing changes before the end of the frame";
  EXPECT_EQ(Application::loadedLevelName(), "first");
  Application::Step();
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  EXPECT_NE(GameObject::Find("New"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_TRUE(crate->IsAlive()) << "assets survive";
  EXPECT_EQ(Application::loadedLevelName(), "second");
  EXPECT_EQ(Application::loadedLevel(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  // The step that switches the scene leaves this time at zero, and the next step adds exactly one
  // frame.
  EXPECT_FLOAT_EQ(engine::Time::timeSinceLevelLoad(), 0.0f);
  Application::Step();
  EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), Application::frameDelta(), 1e-5f);

  SceneManager::LoadScene(0);  // back, by index
  Application::Step();
  EXPECT_EQ(GameObject::Find("New"), nullptr);
  EXPECT_NE(GameObject::Find("Old"), nullptr);
  std::vector<GameObject*> keepers;
  for (GameObject* g : engine::World::Objects())
    if (g->IsAlive() && g->name() == "Keeper") keepers.push_back(g);
  // Loading scene 0 again builds its Keeper anew, and nothing merges it with the one that was
  // kept.
  EXPECT_EQ(keepers.size(), 2u) << "the kept one and the scene's own";
  // Keeper and Old from the set-up, New from the second scene, then Keeper and Old again: 2 + 1 +
  // 2 = 5.
  EXPECT_EQ(SceneOrderRecorder::awakened, 5) << "class-wide state survives loads";
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SceneManagerTest, TheLoadedMessageComesAfterTheNewSceneWakesAndBeforeItStarts) {
  SceneManager::sceneLoaded += engine::Delegate<void(Scene)>::Lambda([](Scene s) {
    Calls().push_back("sceneLoaded " + s.name() + " " + std::to_string(s.buildIndex()));
  });
  Application::LoadLevel("second");
  Application::Step();
  // The old scene is taken down before the new one wakes. The message reaches the kept object
  // first, and the event comes last. New.Start is left for the next frame.
  EXPECT_THAT(Take(), ElementsAre("Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable",
                                  "Keeper.OnLevelWasLoaded(1)", "New.OnLevelWasLoaded(1)", "sceneLoaded second 1"));
  Application::Step();
  EXPECT_THAT(Take(), ElementsAre("New.Start"));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync("second");
  ASSERT_NE(op, nullptr);
  // Set before the first frame is stepped, so the load has no chance to switch scenes.
  op->SetAllowSceneActivation(false);
  Keeper()->StartCoroutine(AwaitLoad(op, true, "keeper by reference"));
  Keeper()->StartCoroutine(AwaitLoad(op, false, "keeper by operation"));
  // This wait belongs to an object that the switch destroys, so it must never resume.
  GameObject::Find("Old")->GetComponent<SceneOrderRecorder>()->StartCoroutine(AwaitLoad(op, false, "old"));
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);

  // More frames than the load needs, to show that it stays at 0.9 and does not finish on its own.
  Application::StepFrames(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
  EXPECT_THAT(Take(), IsEmpty());

  op->SetAllowSceneActivation(true);
  Application::Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "second");
  // Drops the calls of the switch itself; only the frame after it is of interest.
  Take();
  Application::Step();
  // The old scene's coroutine ended with its object.
  EXPECT_THAT(Take(), ElementsAre("New.Start", "keeper by reference resumed in second",
                                  "keeper by operation resumed in second"));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(SceneManagerTest, AsyncLoadThatIsAllowedShowsTheSceneAtTheNextEndOfFrame) {
  auto op = Application::LoadLevelAsync(1);
  ASSERT_NE(op, nullptr);
  // The first frame brings the load to 0.9 and the second switches, so even a load that is allowed
  // takes one frame more than LoadScene.
  Application::Step();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  Application::Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(Application::loadedLevelName(), "second");
}

TEST_F(SceneManagerTest, ASceneNotInTheBuildListIsOneErrorAndChangesNothing) {
  SceneManager::LoadScene("nowhere");
  EXPECT_THAT(log.Texts(LogType::Error), ElementsAre(HasSubstr("Cannot load scene 'nowhere': it is not in the build list")));
  log.Clear();
  // The list has 3 scenes, so the valid indices are 0 to 2.
  SceneManager::LoadScene(7);
  EXPECT_THAT(log.Texts(LogType::Error),
              ElementsAre("Cannot load the scene of build index 7: the build list has 3 scenes"));
  log.Clear();
  // An asynchronous request that cannot be met gives null and no operation, so callers must check
  // before they wait on it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("nowhere"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1);
  log.Clear();
  // A request that had been queued in spite of its error would take effect in this step.
  Application::Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
  EXPECT_NE(GameObject::Find("Old"), nullptr);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(SceneManagerTest, ASceneFileThatCannotBeReadIsOneErrorAndKeepsTheOldScene) {
  // The name is in the build list, so it is the content of the file that makes this load fail.
  SceneManager::LoadScene("broken");
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_THAT(log.Texts(LogType::Error), ElementsAre(HasSubstr("broken.json: not a JSON file")));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
  EXPECT_NE(GameObject::Find("Old"), nullptr);
  // No OnDisable or OnDestroy was recorded, so the new file is read before the old scene is taken
  // down. With the order reversed, a bad file would leave no scene at all.
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(SceneManagerTest, FindsScenesByNameListedPathOrFilePath) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::GetBuildIndex("second"), 1);
  EXPECT_EQ(SceneManager::GetBuildIndex(DataFile("scenes/second.json").generic_string()), 1);
  // Paths are compared in normal form: "scenes/../scenes/second.json" is the same file as the
  // listed one.
  EXPECT_EQ(SceneManager::GetBuildIndex((DataFile("scenes") / ".." / "scenes" / "second.json").string()), 1);
  // The file exists and other tests load it, but only the build list counts here.
  EXPECT_EQ(SceneManager::GetBuildIndex("probe"), -1);
  EXPECT_EQ(SceneManager::GetBuildIndex(DataFile("scenes/probe.json").string()), -1);
}

// A build list whose names lead out of its assets folder, by their text or by a link.
class SceneBuildListConfinementTest : public engine_test_data::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("lantern-build-list-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets/scenes");
    // The files inside and outside hold the same valid scene, so finding "Here" tells whether a
    // load went through, and a refusal cannot be due to bad content.
    const std::string scene = "{\"objects\": [{\"name\": \"Here\"}]}";
    std::ofstream(root_ / "assets/scenes/inside.json") << scene;
    std::ofstream(root_ / "outside.json") << scene;
    // Resolved from assets/scenes, the folder of the link, so it leads to root_/outside.json.
    std::filesystem::create_symlink("../../outside.json", root_ / "assets/scenes/link.json");
    outside_ = (root_ / "outside.json").string();
    // Six entries: a good one, one that climbs out, an absolute path, the link, one with ".." that
    // would end up inside, and the good one again as index 5.
    std::ofstream(root_ / "assets/build.json")
        << "{\"scenes\": [\"scenes/inside.json\", \"../outside.json\", \"" << outside_
        << "\", \"scenes/link.json\", \"scenes/../scenes/inside.json\", \"scenes/inside.json\"]}";
    // Comes after build.json and the scenes are written, since the list is taken from this folder.
    UseAssets(root_ / "assets");
  }
  void TearDown() override {
    AssetsTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  std::string outside_;
};

TEST_F(SceneBuildListConfinementTest, ScenesOutsideTheAssetsFolderAreRefusedAndKeepTheirIndex) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 6) << "refused entries keep the indices after them";
  std::string list = (root_ / "assets/build.json").string();
  // Only entries whose text gives them away are reported with the list. The link at index 3 looks
  // harmless by its name and is found out when it is loaded, in the loop below.
  EXPECT_THAT(log.Texts(LogType::Error),
              ElementsAre(list + ": scene '../outside.json' leaves the assets folder; refused",
                          list + ": scene '" + outside_ + "' leaves the assets folder; refused",
                          list + ": scene 'scenes/../scenes/inside.json' leaves the assets folder; refused"));
  for (int index : {1, 2, 3, 4}) {
    SCOPED_TRACE(index);
    log.Clear();
    // Each refused index fails when it is used, with an error that names it, whether or not it was
    // reported with the list.
    EXPECT_FALSE(SceneManager::LoadSceneImmediate(index));
    EXPECT_THAT(log.Texts(LogType::Error), ElementsAre(AllOf(HasSubstr(fmt::format("build index {}", index)),
                                                             HasSubstr("leaves the assets folder"))));
    EXPECT_EQ(GameObject::Find("Here"), nullptr);
  }
  log.Clear();
  // Still index 5 after four refusals. Had refused entries been removed, the list would hold two
  // scenes and this index would not exist.
  EXPECT_TRUE(SceneManager::LoadSceneImmediate(5));
  EXPECT_NE(GameObject::Find("Here"), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

// The real build list, as the command line reads it.
class SceneBuildListTest : public lantern_test::EngineTest {};

TEST_F(SceneBuildListTest, TheAssetsBuildListHoldsTheDemo) {
  EXPECT_EQ(SceneManager::GetBuildIndex("demo"), 0);
  // An entry refused for its text would have been logged as an error, so an empty log also shows
  // that the real list has none.
  EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace scene_manager_test
