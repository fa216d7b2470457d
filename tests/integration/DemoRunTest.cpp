// The demo level run the way `make play` runs it: the scene, its input script and a saved-state
// file, through the command line's own run, twice in a row as two processes would; and the run
// that plays it with the touch controls, from a store of its own. Both keyboard runs play the hall
// past the checkpoint, which keeps nothing between runs.

#include "engine/scene/Assets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Statics.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "gameplay/items/PlayerItemInventory.h"
#include "lantern/CommandLine.h"
#include "lantern/SceneRun.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/SavedKeys.h"
#include "support/EngineTest.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace integration_test {
namespace {

using engine::PlayerPrefs;
using lantern_app::RunResult;
using progress::InventoryManager;
using progress::SavedKeys;
using ::testing::HasSubstr;
using ::testing::Not;

// The caretaker's two lines, told once each is fully typed.
constexpr const char* kFirstLine = "Caretaker: Who goes there? Nobody comes down here.";
constexpr const char* kLastLine = "Caretaker: Go on, then. I will send the lift up.";
// The medal's text on the HUD.
constexpr const char* kMedalText = "HUD shows \"Found a silver medal\"";
// What the hall tells, in this order, in every keyboard run: the pickups, the creature's patrol
// across the link, the miss, the fight, the reload, the barrel, the creature's end.
const std::vector<std::string> kHallLines = {
    "Ghoul patrols", "picked up Pistol (8 rounds, wielded)", "picked up 12 rounds (12 spare)", "Ghoul jumped up",
    "Ghoul jumped down", "fired (7 left)", "the shot left a hole in Hall West Wall", "Ghoul noticed you",
    "Ghoul chases you", "fired (6 left)", "hit Ghoul (health 85)", "hit Ghoul (health 70)", "hit Ghoul (health 55)",
    "Ghoul hit you (health 95)", "reloaded (8 loaded, 8 spare)", "fired (7 left)", "barrel exploded (Ghoul health",
    "the blast hurt you (health", "the blast shook your view", "hit Ghoul (health", "Ghoul died", "Ghoul removed", "looking at Exit (Use)",
    "scene fading out"};
// The keyboard run's frame in the walk back from the hall, after the creature's removal.
constexpr int kAfterTheHallFrames = 98 * 60;
// As long as `make play` lets the touch run go on: its script is over by then.
constexpr int kTouchRunFrames = 1200;

class DemoRunTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    prefs_ = std::filesystem::temp_directory_path() / fmt::format("lantern-{}-{}.json", test->name(), getpid());
    std::filesystem::remove(prefs_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove(prefs_);
  }

  RunResult Play(const char* script = "scenes/demo.input", int frames = -1) {
    lantern_app::RunOptions options;
    options.scene = "demo";
    options.input = (engine::Assets::Root() / script).string();
    options.prefs = prefs_.string();
    options.frames = frames;
    return lantern_app::RunScene(options);
  }

  // What a new process starts from: nothing but the saved-state file.
  void NextProcess() {
    engine::Statics::ResetAll();
    PlayerPrefs::SetPath(prefs_);
  }

  // Each fragment on a line of its own, in this order; the first that is missing, else empty.
  static std::string MissingInOrder(const std::vector<std::string>& account, const std::vector<std::string>& fragments) {
    size_t at = 0;
    for (const std::string& fragment : fragments) {
      while (at < account.size() && account[at].find(fragment) == std::string::npos) ++at;
      if (at == account.size()) return fragment;
      ++at;
    }
    return {};
  }

  // The hall's lines in order, each shot told, the creature dying once and no shot going astray
  // into it unseen.
  static void ExpectHallPlayed(const std::vector<std::string>& account) {
    EXPECT_EQ(MissingInOrder(account, kHallLines), "") << Joined(account);
    EXPECT_EQ(CountLines(account, "fired ("), 8) << Joined(account);
    EXPECT_EQ(CountLines(account, "Ghoul died"), 1);
    EXPECT_EQ(CountLines(account, "the shot left a hole in"), 1) << "only the first shot misses";
  }

  static int CountLines(const std::vector<std::string>& account, std::string_view fragment) {
    return static_cast<int>(std::count_if(account.begin(), account.end(),
                                          [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }

  std::filesystem::path prefs_;
};

TEST_F(DemoRunTest, FirstRunWalksThroughTheLevelAndSavesTheCheckpoint) {
  const RunResult run = Play();
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(log.ErrorCount(), 0) << (log.ErrorCount() ? log.Texts(engine::LogType::Error).front() : "");
  EXPECT_TRUE(run.summary.quit) << "the run should end by the game quitting, not by the frame limit";
  EXPECT_LT(run.summary.frames, 130 * 60) << "the level should be over in about two minutes";
  // The dialogue's object goes with its last line, so its zone starts it once only.
  EXPECT_EQ(CountLines(run.account, kFirstLine), 1) << Joined(run.account);

  EXPECT_EQ(MissingInOrder(run.account, {"scene demo loaded", "HUD shows health 100", "statue at level 2, 24.",
                                         "play started", "looked left", "screen faded in", "projectile hit Target Board",
                                         "picked up a spare battery (1 spare battery)", "footsteps on stone", "jumped",
                                         "crouched", kMedalText, "statue at level 1, 16.", "stood up", "flashlight off",
                                         "looking at Old Coin (Use)", "picked up Old Coin (collectible 3)",
                                         "looking at Brass Key (Use)", "flashlight on", "started running",
                                         "picked up Key (1 item)", "picked up battery (charge", "statue at level 0, 5.",
                                         "footsteps on boards", "inventory opened", "inventory closed", "looking at Generator (Use)",
                                         "device switched on", "looking at Matches (Use)", "picked up Matches (2 items)",
                                         "looking at Bench (Use)", "player frozen",
                                         "player released", "looking at Generator", "device switched off", "paused",
                                         "resumed", "checkpoint saved (demo at", "play stopped", kFirstLine,
                                         "answered: Can you open the gate?", "the lift rose to (-2.0, 2.1, 39.2)",
                                         "the gate swung open", kLastLine, "play resumed", "looking at Keypad (Use)",
                                         "keypad: wrong code", "keypad solved", "looking at Cellar Door (Open)",
                                         "Cellar Door is locked", "inventory opened", "inventory closed", "chose Key",
                                         "Key left the inventory", "opened Cellar Door with Key", "looking at Exit (Use)",
                                         "scene fading out", "level 2 loaded", "main menu loaded", "game quit"}),
            "")
      << Joined(run.account);
  // The touch UI stays hidden: the keyboard and the mouse play as before.
  for (const char* absent : {"touch controls", "with the on-screen stick", "with the look pad"})
    EXPECT_EQ(CountLines(run.account, absent), 0) << absent;
  EXPECT_EQ(CountLines(run.account, kMedalText), 1) << "a HUD hidden with its player shows its message on";
  ExpectHallPlayed(run.account);

  // The quit wrote the store to its file: read it back as the next run will.
  NextProcess();
  EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kCheckpointSceneKey), "demo");
  EXPECT_NEAR(PlayerPrefs::GetFloat(SavedKeys::kCheckpointZKey), 26.0f, 1.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::kSpareBatteriesKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("DemoBatteryTaken"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("DemoSpareBatteryTaken"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Collectible3"), 1);
  for (const char* list : {InventoryManager::kItemKeysKey, InventoryManager::kIconNamesKey, InventoryManager::kDescriptionsKey})
    EXPECT_TRUE(PlayerPrefs::HasKey(list)) << list;
  InventoryManager::Load();
  // The door took the key and remembers that it was unlocked.
  EXPECT_EQ(InventoryManager::itemKeys, InventoryManager::List{"Matches"});
  EXPECT_EQ(InventoryManager::iconNames, InventoryManager::List{"Matches"});
  EXPECT_EQ(PlayerPrefs::GetInt("DemoCellarDoorUnlocked"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("DemoKeypadSolved"), 1);
}

TEST_F(DemoRunTest, SecondRunContinuesFromTheCheckpointWithWhatWasSaved) {
  ASSERT_EQ(Play().error, "");
  NextProcess();
  const RunResult second = Play();
  ASSERT_EQ(second.error, "");
  EXPECT_EQ(log.ErrorCount(), 0);
  const std::string all = Joined(second.account);
  EXPECT_THAT(all, HasSubstr("continuing from checkpoint at (")) << all;
  EXPECT_THAT(all, HasSubstr("with 1 item (Matches), 1 spare battery, 1 collectible found, Cellar Door unlocked, "
                             "keypad solved"))
      << all;
  // The pickups stay gone and the player starts past them; the keypad's collider is off for good,
  // and the door, unlocked by its saved flag, opens whatever is chosen.
  for (const char* absent : {"picked up a spare battery", "picked up battery", "picked up Old Coin", "picked up Key",
                             "picked up Matches", "left the inventory", "looking at Keypad", "keypad:", "is locked", "with Key"})
    EXPECT_THAT(all, Not(HasSubstr(absent))) << absent << "\n" << all;
  EXPECT_EQ(MissingInOrder(second.account, {"continuing from checkpoint", kFirstLine, "answered: Can you open the gate?",
                                            "the lift rose to", "the gate swung open", kLastLine, "chose Matches",
                                            "opened Cellar Door", "looking at Exit (Use)", "level 2 loaded", "game quit"}),
            "")
      << all;
  EXPECT_EQ(CountLines(second.account, kFirstLine), 1) << all;
  // Nothing of the hall was saved: it plays again as it did.
  ExpectHallPlayed(second.account);
}

// A store whose checkpoint lies past the physics world's extent (a valid float, far away) once
// ended every later launch inside Bullet: the player is put there, told to be outside, and the run
// goes on.
TEST_F(DemoRunTest, ACheckpointFarOutsideTheWorldIsToldAndTheRunGoesOn) {
  PlayerPrefs::SetPath(prefs_);
  PlayerPrefs::SetString(SavedKeys::kCheckpointSceneKey, "demo");
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointXKey, 0);
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointYKey, 0.2f);
  PlayerPrefs::SetFloat(SavedKeys::kCheckpointZKey, 3e38f);
  PlayerPrefs::Save();
  NextProcess();
  const RunResult run = Play("scenes/demo.input", 20 * 60);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.summary.frames, 20 * 60);
  const std::vector<std::string> errors = log.Texts(engine::LogType::Error);
  EXPECT_THAT(errors, ::testing::Contains(HasSubstr("Player (CharacterController): outside the physics world")));
  EXPECT_THAT(errors, ::testing::Each(HasSubstr("outside the physics world")));
}

TEST_F(DemoRunTest, AfterTheHallTheCreatureAndTheBarrelAreGoneAndTheRoundsAreAsTold) {
  const RunResult run = Play("scenes/demo.input", kAfterTheHallFrames);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(log.ErrorCount(), 0) << (log.ErrorCount() ? log.Texts(engine::LogType::Error).front() : "");
  ASSERT_EQ(MissingInOrder(run.account, {"Ghoul died", "Ghoul removed"}), "") << Joined(run.account);
  EXPECT_EQ(engine::GameObject::Find("Ghoul"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Barrel"), nullptr);
  for (const char* pickup : {"Pistol Pickup", "Rounds Pickup"}) EXPECT_EQ(engine::GameObject::Find(pickup), nullptr) << pickup;

  // The last shot's line and the reload's line give what the pistol holds and what is spare.
  int loaded = -1, spare = -1;
  for (const std::string& line : run.account) {
    if (const size_t at = line.find("fired ("); at != std::string::npos) loaded = std::stoi(line.substr(at + 7));
    if (const size_t at = line.find(" loaded, "); at != std::string::npos) spare = std::stoi(line.substr(at + 9));
  }
  auto* inventory = engine::Object::FindObjectOfType<gameplay::PlayerItemInventory>();
  ASSERT_NE(inventory, nullptr);
  ASSERT_EQ(inventory->GetUnitHolderRecords().size(), 1u);
  EXPECT_EQ(inventory->GetUnitHolderRecords().front()->Count, loaded);
  ASSERT_EQ(inventory->GetUnitStocks().size(), 1u);
  EXPECT_EQ(inventory->GetUnitStocks().front()->Count, spare);
  EXPECT_EQ(loaded, 4);
  EXPECT_EQ(spare, 8);

  // Each line that names the player's health gives the number the HUD shows at that moment.
  const auto numberAfter = [](const std::string& line, std::string_view words) {
    const size_t at = line.find(words);
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + words.size()));
  };
  int shown = -1, told = 0;
  for (const std::string& line : run.account) {
    if (const int n = numberAfter(line, "HUD shows health "); n >= 0) shown = n;
    for (std::string_view words : {"hit you (health ", "hurt you (health "})
      if (const int n = numberAfter(line, words); n >= 0) {
        EXPECT_EQ(n, shown) << line;
        ++told;
      }
  }
  EXPECT_EQ(told, 3) << "two blows and the blast";
}

TEST_F(DemoRunTest, TwoFreshRunsBakeTheSameHallAndTellTheSameAccount) {
  // From the doorway up across the link to the ledge's waypoint.
  const auto pathToTheLedge = [] {
    engine::NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({-0.2f, 0, 44.5f}, {6, 0.8f, 60.5f}, engine::NavMesh::kAllAreas, path));
    return path.corners();
  };
  const RunResult first = Play("scenes/demo.input", kAfterTheHallFrames);
  ASSERT_EQ(first.error, "");
  const std::vector<engine::Vector3> firstPath = pathToTheLedge();
  NextProcess();
  std::filesystem::remove(prefs_);
  const RunResult second = Play("scenes/demo.input", kAfterTheHallFrames);
  ASSERT_EQ(second.error, "");
  EXPECT_EQ(first.account, second.account);
  EXPECT_EQ(pathToTheLedge(), firstPath);
  ASSERT_GE(firstPath.size(), 3u) << "the path climbs the ledge by the link";
  EXPECT_NEAR(firstPath.back().y, 0.8f, 0.2f);
}

TEST_F(DemoRunTest, TouchRunMovesThePlayerWithFingersOnly) {
  const RunResult run = Play("scenes/demo-touch.input", kTouchRunFrames);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(log.ErrorCount(), 0) << (log.ErrorCount() ? log.Texts(engine::LogType::Error).front() : "");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << (log.Count(engine::LogType::Warning) ? log.lines().front().text : "");
  const std::string all = Joined(run.account);
  EXPECT_EQ(MissingInOrder(run.account, {"scene demo loaded", "HUD shows health 100", "statue at level 2, 24.",
                                         "play started", "touch controls on", "projectile hit Target Board",
                                         "scene faded in", "picked up a spare battery (1 spare battery)",
                                         "m with the on-screen stick to (0.0, 0.1, 7.", "looked right 45° with the look pad",
                                         "looked left 45° with the look pad", "jumped", "started running",
                                         "statue at level 1, 16.", kMedalText, "picked up battery (charge",
                                         "statue at level 0, 5.", "stopped running", "with the on-screen stick to (0.0, 0.1, 2",
                                         "projectile hit Target Board", "checkpoint saved (demo at"}),
            "")
      << all;
  // Every walk and turn was made on the screen; the store was new, so nothing came from a last run.
  EXPECT_EQ(CountLines(run.account, "walked "), CountLines(run.account, "with the on-screen stick")) << all;
  EXPECT_EQ(CountLines(run.account, "looked "), CountLines(run.account, "with the look pad")) << all;
  EXPECT_THAT(all, Not(HasSubstr("continuing from checkpoint"))) << all;
  EXPECT_EQ(CountLines(run.account, "projectile hit Target Board"), 2) << all;
}

TEST(CommandLineTest, ParsesRunOptionsAndRefusesWhatItDoesNotKnow) {
  using lantern_app::ParseCommandLine;
  using Kind = lantern_app::ParsedCommand::Kind;
  const auto run = ParseCommandLine({"run", "demo", "--frames", "90", "--input", "in.txt", "--prefs", "p.json", "--log"});
  ASSERT_EQ(run.kind, Kind::Run);
  EXPECT_EQ(run.run.scene, "demo");
  EXPECT_EQ(run.run.frames, 90);
  EXPECT_EQ(run.run.input, "in.txt");
  EXPECT_EQ(run.run.prefs, "p.json");
  EXPECT_TRUE(run.run.log);
  EXPECT_FALSE(run.run.realtime);
  EXPECT_EQ(ParseCommandLine({"--help"}).kind, Kind::Help);

  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } refused[] = {
      {{}, "no command given"},
      {{"walk", "demo"}, "unknown command 'walk'"},
      {{"run"}, "no scene given"},
      {{"run", "demo", "menu"}, "more than one scene given"},
      {{"run", "demo", "--frames", "-3"}, "--frames needs a whole number"},
      {{"run", "demo", "--input"}, "--input needs a file"},
      {{"run", "demo", "--quiet"}, "unknown option '--quiet'"},
  };
  for (const auto& c : refused) {
    const auto parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.kind, Kind::Error) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
  // An argument is quoted only in part, so a runaway script cannot flood the terminal.
  const std::string runaway = "--" + std::string(5000, 'x');
  for (const auto& args : {std::vector<std::string_view>{runaway}, std::vector<std::string_view>{"run", "demo", runaway}}) {
    const auto parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.kind, Kind::Error);
    EXPECT_LT(parsed.error.size(), 300u);
    EXPECT_NE(parsed.error.find("(5002 characters)"), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace integration_test
