/*
 * Turns the program's arguments into a ParsedCommand and acts on it. ParseCommandLine prints
 * nothing: it answers with help, a run's options or an error text, and Main does the printing and
 * picks the exit code. For a run, Main first installs a log sink, then hands the options to
 * RunScene with a callback that prints the account line by line, and last resets the engine's
 * statics. The account and the help go to stdout, error texts to stderr.
 */
#include "lantern/CommandLine.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "lantern/SceneRun.h"

#include <cstdio>

namespace lantern_app {

const char* const kUsage =
    "usage: lantern run SCENE [--frames N] [--input FILE] [--prefs FILE] [--realtime] [--log]\n"
    "       lantern --help\n"
    "\n"
    "Runs SCENE (a scene of assets/build.json, by name or path) headless and prints an account of\n"
    "the run, one line per event that matters to the player, then the run's frames, game time,\n"
    "wall time and frames per second. The engine's warnings and errors always print (on stderr).\n"
    "  --frames N     stop after N frames (default: run until the game quits, at most 36000 frames)\n"
    "  --input FILE   feed the input script FILE (timed keys, mouse, touches)\n"
    "  --prefs FILE   keep the saved state in FILE (default: LANTERN_PREFS, else the user's data folder);\n"
    "                 a second run with the same store continues from the saved state\n"
    "  --realtime     step frames by the wall clock instead of 1/60 s\n"
    "  --log          print the whole engine log as well\n";

namespace {

// Accepts digits alone, so a sign, a space or a trailing letter gives nullopt. The limit of nine
// digits keeps the result within a 32-bit int: the largest is 999999999. Zero and leading zeros
// pass, so "007" gives 7.
std::optional<int> ParseCount(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

ParsedCommand Error(std::string message) {
  ParsedCommand c;
  c.kind = ParsedCommand::Kind::Error;
  c.error = std::move(message);
  return c;
}

// Without --log only what may explain a failure reaches the console.
void WarningsAndErrors(const engine::LogLine& line) {
  if (line.type != engine::LogType::Log) engine::ConsoleSink(line);
}

}  // namespace

ParsedCommand ParseCommandLine(const std::vector<std::string_view>& args) {
  if (args.empty()) return Error("no command given");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    ParsedCommand c;
    c.kind = ParsedCommand::Kind::Help;
    return c;
  }
  if (args[0] != "run") return Error("unknown command '" + engine::Debug::Excerpt(args[0]) + "'");
  ParsedCommand c;
  c.kind = ParsedCommand::Kind::Run;
  RunOptions& options = c.run;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view a = args[i];
    // Moves i on to the option's value, so that the loop does not read the value as an argument of
    // its own: in `run demo --frames 10`, i goes from 2 to 3 here and the loop goes on at 4. The
    // next argument is taken whatever it looks like, a leading dash included.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--frames") {
      auto v = value();
      // A missing value and a malformed one both end as nullopt and share the message below.
      auto n = v ? ParseCount(*v) : std::nullopt;
      if (!n) return Error("--frames needs a whole number");
      options.frames = *n;
    } else if (a == "--input") {
      auto v = value();
      if (!v) return Error("--input needs a file");
      options.input = std::string(*v);
    } else if (a == "--prefs") {
      auto v = value();
      if (!v) return Error("--prefs needs a file");
      options.prefs = std::string(*v);
    } else if (a == "--realtime") {
      options.realtime = true;
    } else if (a == "--log") {
      options.log = true;
    } else if (!a.empty() && a[0] == '-') {
      return Error("unknown option '" + engine::Debug::Excerpt(a) + "'");
    } else if (options.scene.empty()) {
      options.scene = std::string(a);
    } else {
      return Error("more than one scene given");
    }
  }
  if (options.scene.empty()) return Error("no scene given");
  return c;
}

int Main(const std::vector<std::string_view>& args) {
  const ParsedCommand command = ParseCommandLine(args);
  switch (command.kind) {
    case ParsedCommand::Kind::Help:
      std::fputs(kUsage, stdout);
      return 0;
    case ParsedCommand::Kind::Error:
      std::fprintf(stderr, "lantern: %s\n%s", command.error.c_str(), kUsage);
      return 2;
    case ParsedCommand::Kind::Run:
      break;
  }
  // The sink is in place before RunScene, so that warnings and errors logged during the run are
  // printed. Both arms are wrapped in LogSink to give the conditional one type.
  engine::Debug::AddSink(command.run.log ? engine::LogSink(engine::ConsoleSink) : engine::LogSink(WarningsAndErrors));
  const RunResult result = RunScene(command.run, [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
  int code = 0;
  if (!result.error.empty()) {
    // The command was right, so no usage text.
    std::fprintf(stderr, "lantern: %s\n", result.error.c_str());
    code = 2;
  } else {
    std::printf("%s%s\n", result.summary.quit ? "" : "stopped at the frame limit: ", result.summary.Text().c_str());
  }
  // Free the world before exit, so leak checkers see a clean end.
  engine::Statics::ResetAll();
  return code;
}

}  // namespace lantern_app
