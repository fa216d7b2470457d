// "checkpoint saved" means the checkpoint is on disk: the command line's run of a small level,
// paced by the clock and unpaced, killed a tenth of a second after its account tells the player a
// checkpoint was kept, keeps that checkpoint. The level writes the store just before (a first
// checkpoint where the player starts), so the second one comes right behind a write.

#include "engine/prefs/PlayerPrefs.h"
#include "lantern/CommandLine.h"
#include "progress/saved/SavedKeys.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace integration_test {
namespace {

using engine::PlayerPrefs;
using progress::SavedKeys;

// A ball dropped through two checkpoint zones: it starts inside the first (saved at once, at
// y 0.11) and falls through the second 0.4 s later (saved at y -0.6 or so), onto a floor.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Floor", "position": [0, -3.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
  {"name": "Start", "components": [
    {"type": "BoxCollider", "fields": {"size": [4, 0.5, 4], "isTrigger": true}},
    {"type": "CheckpointSaver", "fields": {"savePosition": true, "target": "Player", "sceneName": "drop"}}]},
  {"name": "Gate", "position": [0, -1, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [4, 0.2, 4], "isTrigger": true}},
    {"type": "CheckpointSaver", "fields": {"savePosition": true, "target": "Player", "sceneName": "drop"}}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "Rigidbody"}]}
]})";
constexpr const char* kSaidLine = "checkpoint saved";
// Long enough that the run is still going when it is killed.
constexpr const char* kFrames = "100000000";

class CheckpointKillTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(folder_ / "scenes");
    std::ofstream(folder_ / "build.json") << R"({"scenes": ["scenes/drop.json"]})";
    std::ofstream(folder_ / "scenes" / "drop.json") << kLevel;
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(folder_);
  }

  // Runs the level as `lantern run drop` would in a process of its own, reads its account until
  // the second checkpoint is told, and kills it a tenth of a second later. False when the line
  // never came or the run had ended by itself.
  bool RunAndKillAfterTheSecondCheckpoint(bool paced) {
    int out[2];
    if (::pipe(out) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      std::vector<std::string_view> args = {"run", "drop", "--prefs", prefs_.c_str(), "--frames", kFrames};
      if (paced) args.push_back("--realtime");
      ::_exit(lantern_app::Main(args));
    }
    ::close(out[1]);
    const bool told = WaitForLines(out[0], kSaidLine, 2);
    if (told) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    EXPECT_TRUE(told) << "the run never told the second checkpoint; it said:\n" << said_;
    EXPECT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    return told && WIFSIGNALED(status);
  }

  // Reads the account until `count` lines hold `fragment`, for at most half a minute.
  bool WaitForLines(int fd, std::string_view fragment, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string pending;
    int seen = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending.append(buffer, static_cast<size_t>(n));
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        said_ += pending.substr(0, end + 1);
        if (pending.substr(0, end).find(fragment) == std::string::npos) continue;
        if (++seen == count) return true;
      }
    }
    return false;
  }

  // In memory where the system offers it: what is measured is the store's rule of when to write,
  // not how long the machine's disk, busy with other work, takes to flush.
  const std::filesystem::path folder_ = (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                     : std::filesystem::temp_directory_path()) /
                                        fmt::format("lantern-kill-{}", getpid());
  const std::filesystem::path prefs_ = folder_ / "prefs.json";
  lantern_test::ScopedAssetsFolder assets_{folder_};
  std::string said_;
};

TEST_F(CheckpointKillTest, ARunKilledATenthOfASecondAfterTheLineKeepsTheCheckpoint) {
  for (bool paced : {false, true}) {
    SCOPED_TRACE(paced ? "paced by the clock" : "unpaced");
    std::filesystem::remove(prefs_);
    said_.clear();
    if (!RunAndKillAfterTheSecondCheckpoint(paced)) continue;
    PlayerPrefs::SetPath(prefs_);
    EXPECT_EQ(log.ErrorCount(), 0) << "the store is whole";
    EXPECT_EQ(PlayerPrefs::GetString(SavedKeys::kCheckpointSceneKey), "drop");
    EXPECT_LT(PlayerPrefs::GetFloat(SavedKeys::kCheckpointYKey, 1), -0.3f) << "the second checkpoint, not the first";
  }
}

}  // namespace
}  // namespace integration_test
