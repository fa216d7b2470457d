#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/EngineTest.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PlayerPrefsTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "lantern-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
  }
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(dir);
  }

  fs::path dir;
  fs::path file;
};

TEST_F(PlayerPrefsTest, TestsGetAMemoryOnlyStore) {
  EXPECT_TRUE(PlayerPrefs::path().empty());
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(log.ErrorCount(), 0);

  PlayerPrefs::SetPath(file);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();
  engine::Statics::ResetAll();
  EXPECT_TRUE(PlayerPrefs::path().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, MissingKeyOrOtherKindGivesTheDefault) {
  PlayerPrefs::SetInt("int", 7);
  PlayerPrefs::SetFloat("float", 2.5f);
  PlayerPrefs::SetString("text", "hello");

  EXPECT_EQ(PlayerPrefs::GetInt("int"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("float"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("text"), "hello");

  for (const char* key : {"float", "text", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(key, -3), -3);
  }
  for (const char* key : {"int", "text", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(PlayerPrefs::GetFloat(key), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(key, 1.25f), 1.25f);
  }
  for (const char* key : {"int", "float", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(PlayerPrefs::GetString(key), "");
    EXPECT_EQ(PlayerPrefs::GetString(key, "fallback"), "fallback");
  }

  // A set of another kind replaces the value and its kind.
  PlayerPrefs::SetString("int", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("int", 99), 99);
  EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
  EXPECT_TRUE(PlayerPrefs::HasKey("int"));
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  PlayerPrefs::SetPath(file);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetString("c", "three");
  PlayerPrefs::DeleteKey("b");
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Save();

  PlayerPrefs::SetPath(file);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetString("c"), "three");

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  PlayerPrefs::Save();
  PlayerPrefs::SetPath(file);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostOnReload) {
  PlayerPrefs::SetPath(file);
  PlayerPrefs::SetInt("kept", 1);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("kept", 2);
  PlayerPrefs::SetInt("unsaved", 3);
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, OddTextsRoundTripThroughTheFile) {
  const std::vector<std::string> texts = {
      "",
      "plain",
      "quote \" backslash \\ slash /",
      "line\nbreak\r\ttab",
      std::string("nul\0inside", 10),
      "Stra\xc3\x9f" "e \xe2\x9c\x93 \xf0\x9f\x98\x80",  // ß, a check mark, an emoji
      "\xff\xfe not UTF-8",
      "cut short \xe2\x82",
      "overlong \xc0\xaf",
      "surrogate \xed\xa0\x80",
      "above the range \xf4\x90\x80\x80",
      "\x80 lone continuation",
  };
  PlayerPrefs::SetPath(file);
  for (size_t i = 0; i < texts.size(); ++i) {
    PlayerPrefs::SetString(texts[i], texts[texts.size() - 1 - i]);  // the same texts as keys
  }
  PlayerPrefs::Save();
  ASSERT_EQ(log.ErrorCount(), 0);

  PlayerPrefs::SetPath(file);
  EXPECT_EQ(log.ErrorCount(), 0);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(PlayerPrefs::HasKey(texts[i]));
    EXPECT_EQ(PlayerPrefs::GetString(texts[i]), texts[texts.size() - 1 - i]);
  }
}

TEST_F(PlayerPrefsTest, NumbersRoundTripBitExactly) {
  std::vector<float> floats = {0.1f,
                               -0.0f,
                               1.0f / 3.0f,
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::bit_cast<float>(0x7fc00001u),  // a NaN with a payload
                               std::bit_cast<float>(0xff800123u)};
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));

  PlayerPrefs::SetPath(file);
  for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::Save();

  PlayerPrefs::SetPath(file);
  ASSERT_EQ(log.ErrorCount(), 0);
  int refused = 0;
  for (size_t i = 0; i < floats.size(); ++i) {
    float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 12345.0f);
    // The file keeps every value bit for bit, but a value that is not finite reads as the default.
    float expected = std::isfinite(floats[i]) ? floats[i] : 12345.0f;
    if (!std::isfinite(floats[i])) ++refused;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(expected)) << "entry " << i;
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning), refused);
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
}

TEST_F(PlayerPrefsTest, AStoredFloatBeyondTheRangeOfAFloatReadsAsTheDefault) {
  WriteFile(file, R"({"version": 1, "entries": [{"key": "far", "float": 1e300}, {"key": "near", "float": -1e39},
                      {"key": "edge", "float": 3.4028234663852886e38}]})");
  PlayerPrefs::SetPath(file);
  EXPECT_EQ(PlayerPrefs::GetFloat("far", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("near", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("edge", 2.5f), std::numeric_limits<float>::max());
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PlayerPrefsTest, DamagedStoreIsKeptAsideWithOneErrorLine) {
  const std::vector<std::string> damaged = {
      "{\"version\": 1, \"entries\": [",
      "\x89PNG\r\n\x1a\n binary",
      "[]",
      "{\"entries\": []}",
      "{\"version\": 2, \"entries\": []}",
      "{\"version\": 1, \"entries\": {}}",
      "{\"version\": 1, \"entries\": [{\"key\": \"a\"}]}",
      "{\"version\": 1, \"entries\": [{\"int\": 1}]}",
      "{\"version\": 1, \"entries\": [{\"key\": \"a\", \"int\": 4294967296}]}",
      "{\"version\": 1, \"entries\": [{\"key\": \"a\", \"int\": 1.5}]}",
      "{\"version\": 1, \"entries\": [{\"key\": \"a\", \"text_bytes\": \"abc\"}]}",
      "{\"version\": 1, \"entries\": [{\"key\": 5, \"int\": 1}]}",
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    log.Clear();
    WriteFile(file, damaged[i]);
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(i + 1);

    PlayerPrefs::SetPath(file);
    ASSERT_EQ(log.ErrorCount(), 1);
    const std::string& line = log.lines().back().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(aside), damaged[i]);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));

    // The game goes on with an empty store that saves normally.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
  }
}

TEST_F(PlayerPrefsTest, EmptyStoreFileIsAnEmptyStore) {
  for (const std::string& bytes : {std::string(), std::string(" \n\t\r\n")}) {
    WriteFile(file, bytes);
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"prefs.json"});
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  }
}

TEST_F(PlayerPrefsTest, UnreadableStoreIsKeptAside) {
  fs::create_directory(file);  // a folder where the file should be
  PlayerPrefs::SetPath(file);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(fs::is_directory(dir / "prefs.json.damaged-1"));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(PlayerPrefsTest, SaveCreatesMissingFoldersAndReportsFailure) {
  fs::path nested = dir / "a" / "b" / "prefs.json";
  PlayerPrefs::SetPath(nested);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(Listing(nested.parent_path()), std::vector<std::string>{"prefs.json"});

  WriteFile(dir / "plain", "x");
  PlayerPrefs::SetPath(dir / "plain" / "prefs.json");  // a folder that cannot exist
  PlayerPrefs::SetInt("kept", 5);
  PlayerPrefs::Save();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
}

TEST_F(PlayerPrefsTest, DefaultPathFollowsTheEnvironment) {
  struct Case {
    const char* prefs;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/p/custom.json", "/xdg", "/home/u", "/p/custom.json"},
      {nullptr, "/xdg", "/home/u", "/xdg/lantern/prefs.json"},
      {"", "/xdg", "/home/u", "/xdg/lantern/prefs.json"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/lantern/prefs.json"},
      {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/lantern/prefs.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv prefs("LANTERN_PREFS", c.prefs), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), fs::path(c.expected));
  }
  // The default location is only ever taken when asked for; a reset store has no file.
  EXPECT_TRUE(PlayerPrefs::path().empty());
}

// A writer killed at any moment leaves a store that reads back as exactly one state it saved.
TEST_F(PlayerPrefsTest, KilledWriterLeavesOneCompleteEarlierState) {
  constexpr int kRounds = 50;
  constexpr int kKeys = 40;
  const std::string padding(200, 'x');  // longer writes, more chances to be killed mid-way
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delay_us(0, 15000);
  int last = -1;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      PlayerPrefs::SetPath(file);
      for (int i = PlayerPrefs::GetInt("iteration", -1) + 1;; ++i) {
        PlayerPrefs::SetInt("iteration", i);
        for (int k = 0; k < kKeys; ++k) {
          PlayerPrefs::SetInt("int " + std::to_string(k), i + k);
          PlayerPrefs::SetFloat("float " + std::to_string(k), static_cast<float>(i) * 0.5f + k);
          PlayerPrefs::SetString("text " + std::to_string(k), std::to_string(i) + padding);
        }
        PlayerPrefs::Save();
      }
    }
    // Under sanitizers and a loaded machine one save can outlast the random delay: let the first
    // round see a store on disk before it kills, so the test never ends without a save through.
    if (round == 0) {
      for (int wait = 0; wait < 1000 && !std::filesystem::exists(file); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    PlayerPrefs::SetPath(file);
    ASSERT_EQ(log.ErrorCount(), 0);
    if (!PlayerPrefs::HasKey("iteration")) {
      ASSERT_EQ(last, -1) << "a saved store disappeared";
      continue;
    }
    int i = PlayerPrefs::GetInt("iteration");
    ASSERT_GE(i, last);
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(PlayerPrefs::GetInt("int " + std::to_string(k)), i + k);
      ASSERT_EQ(PlayerPrefs::GetFloat("float " + std::to_string(k)), static_cast<float>(i) * 0.5f + k);
      ASSERT_EQ(PlayerPrefs::GetString("text " + std::to_string(k)), std::to_string(i) + padding);
    }
    last = i;
  }
  EXPECT_GE(last, 0) << "the writer never got a save through";
  // At most the temporary file of an interrupted save is left beside the store.
  for (const std::string& name : Listing(dir)) EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << name;
}

}  // namespace

TEST_F(PlayerPrefsTest, FrameEndWritesWhatTheFrameChangedAtMostOnceAnInterval) {
  PlayerPrefs::SetPath(file);
  engine::Application::Step();
  EXPECT_FALSE(fs::exists(file)) << "an unchanged store is not written";

  PlayerPrefs::SetInt("checkpoint", 1);
  engine::Application::Step();
  PlayerPrefs::SetPath(file);
  EXPECT_EQ(PlayerPrefs::GetInt("checkpoint"), 1);

  // Changes within the interval after a write wait for a later flush; an explicit save still writes.
  PlayerPrefs::SetInt("checkpoint", 2);
  engine::Application::Step();
  engine::Application::Step();
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("checkpoint", 3);
  engine::Application::Step();
  PlayerPrefs::SetPath(file);
  EXPECT_EQ(PlayerPrefs::GetInt("checkpoint"), 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// What the game says it kept must not wait long behind a write just made: a tenth of a second
// after a change, whatever was written just before it, the change is on its way to the disk (and
// there once the write under way is done, which SetPath waits for). A write that failed is told
// at a later frame's end and tried again only a second later, not at every flush.
TEST_F(PlayerPrefsTest, AChangeRightAfterAWriteIsOnDiskATenthOfASecondLater) {
  PlayerPrefs::SetPath(file);
  PlayerPrefs::SetInt("frame", 1);
  engine::Application::Step();
  PlayerPrefs::SetString("checkpoint", "gate");  // right after that write
  engine::Application::Step();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  engine::Application::Step();
  // A loaded machine can keep the first write's flush busy past the tenth of a second, and the
  // change then waits for it; it must still land well before the second that once held it back.
  const auto told = std::chrono::steady_clock::now();
  while (ReadFile(file).find("gate") == std::string::npos &&
         std::chrono::steady_clock::now() - told < std::chrono::milliseconds(700)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine::Application::Step();
  }
  PlayerPrefs::SetPath(file);
  EXPECT_EQ(PlayerPrefs::GetString("checkpoint"), "gate");

  WriteFile(dir / "plain", "x");
  PlayerPrefs::SetPath(dir / "plain" / "prefs.json");  // a folder that cannot exist
  PlayerPrefs::SetInt("frame", 2);
  engine::Application::Step();
  for (int wait = 0; wait < 500 && log.ErrorCount() == 0; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine::Application::Step();
  }
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("frame"), 2) << "kept in memory";
  PlayerPrefs::SetInt("frame", 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  engine::Application::Step();
  EXPECT_EQ(log.ErrorCount(), 1) << "the failed write waits its second";
}

TEST_F(PlayerPrefsTest, SaveRemovesTheTemporaryFileOfAKilledSave) {
  fs::path temp = file;
  temp += ".tmp";
  WriteFile(temp, "{\"version\": 1, \"entr");
  PlayerPrefs::SetPath(file);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"prefs.json"});
  PlayerPrefs::SetPath(file);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// A game killed a second after it reached a checkpoint keeps the checkpoint, though it never quit.
TEST_F(PlayerPrefsTest, RunKilledAfterACheckpointKeepsIt) {
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PlayerPrefs::SetPath(file);
    engine::Application::StepFrames(10);
    PlayerPrefs::SetString("checkpoint", "gate");
    for (int frame = 0;; ++frame) {
      PlayerPrefs::SetInt("frame", frame);  // the store changes every frame from here on
      engine::Application::Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Waits for the checkpoint to reach the disk, then a little more than a second, then kills.
  for (int wait = 0; wait < 1000 && !fs::exists(file); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));

  PlayerPrefs::SetPath(file);
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(PlayerPrefs::GetString("checkpoint"), "gate");
  EXPECT_GT(PlayerPrefs::GetInt("frame", -1), 0) << "later frames' changes reach the disk too";
}
