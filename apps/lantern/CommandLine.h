#pragma once
// The command line's words: `lantern run SCENE [options]` and `lantern --help`, parsed into what a
// run needs; Main runs the parsed command with the console as its output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern_app {

extern const char* const kUsage;

struct RunOptions {
  std::string scene;
  int frames = -1;  // -1: until the game quits, at most kDefaultFrameLimit
  std::optional<std::string> input;
  std::optional<std::string> prefs;
  bool realtime = false;
  bool log = false;  // the whole engine log, not only its warnings and errors
};

struct ParsedCommand {
  enum class Kind { Help, Run, Error };
  Kind kind = Kind::Error;
  RunOptions run;
  std::string error;  // for Kind::Error
};

// The arguments after the program's name.
ParsedCommand ParseCommandLine(const std::vector<std::string_view>& args);

// The whole program: its exit code (0 done, 2 a wrong command or a scene that cannot run).
int Main(const std::vector<std::string_view>& args);

}  // namespace lantern_app
