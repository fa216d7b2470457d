#pragma once
// One run of a scene as the command line makes it: the saved state's store, the input script and
// the clock set up from the options, the scene loaded, frames stepped until the game quits or the
// frame limit is reached, the run's account written along the way and its figures at the end.

#include "lantern/CommandLine.h"
#include "lantern/RunAccount.h"

#include <string>
#include <vector>

namespace lantern_app {

// Ten minutes of game at 60 frames a second.
constexpr int kDefaultFrameLimit = 36000;

struct RunSummary {
  int frames = 0;
  float gameSeconds = 0;
  double wallSeconds = 0;
  bool quit = false;  // the game ended the run, rather than the frame limit

  double FramesPerSecond() const { return wallSeconds > 0 ? frames / wallSeconds : 0.0; }
  // "3600 frames, 60.00 s of game time in 0.84 s of wall time (4286 frames per second)".
  std::string Text() const;
};

struct RunResult {
  // Empty when the scene ran; else why it could not (and nothing ran).
  std::string error;
  RunSummary summary;
  std::vector<std::string> account;
};

// Leaves the world as the run ended, so callers can look at it; the engine's static reset frees it.
RunResult RunScene(const RunOptions& options, const RunAccount::Sink& sink = nullptr);

}  // namespace lantern_app
