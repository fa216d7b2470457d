// lantern: runs a scene of the game headless and prints the engine log.
//
//   lantern run SCENE [--frames N] [--input FILE] [--prefs FILE] [--realtime]

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Time.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: lantern run SCENE [--frames N] [--input FILE] [--prefs FILE] [--realtime]\n"
    "       lantern --help\n"
    "\n"
    "Runs SCENE (a scene of assets/build.json, by name or path) headless and prints the engine log.\n"
    "  --frames N     stop after N frames (default: run until the game quits, at most 36000 frames)\n"
    "  --input FILE   feed the input script FILE (timed keys, mouse, touches)\n"
    "  --prefs FILE   keep the saved state in FILE (default: LANTERN_PREFS, else the user's data folder)\n"
    "  --realtime     step frames by the wall clock instead of 1/60 s\n";

constexpr int kDefaultFrameLimit = 36000;  // ten minutes of game at 60 frames a second

struct Options {
  std::string scene;
  int frames = -1;
  std::optional<std::string> input;
  std::optional<std::string> prefs;
  bool realtime = false;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "lantern: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// A scene that cannot be run: the command was right, so no usage text.
int SceneFail(const std::string& message) {
  std::fprintf(stderr, "lantern: %s\n", message.c_str());
  return 2;
}

std::optional<int> ParseCount(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Fail("no command given");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args[0] != "run") return Fail("unknown command '" + std::string(args[0]) + "'");
  Options options;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string_view a = args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--frames") {
      auto v = value();
      auto n = v ? ParseCount(*v) : std::nullopt;
      if (!n) return Fail("--frames needs a whole number");
      options.frames = *n;
    } else if (a == "--input") {
      auto v = value();
      if (!v) return Fail("--input needs a file");
      options.input = std::string(*v);
    } else if (a == "--prefs") {
      auto v = value();
      if (!v) return Fail("--prefs needs a file");
      options.prefs = std::string(*v);
    } else if (a == "--realtime") {
      options.realtime = true;
    } else if (!a.empty() && a[0] == '-') {
      return Fail("unknown option '" + std::string(a) + "'");
    } else if (options.scene.empty()) {
      options.scene = std::string(a);
    } else {
      return Fail("more than one scene given");
    }
  }
  if (options.scene.empty()) return Fail("no scene given");

  engine::Debug::AddSink(engine::ConsoleSink);
  engine::PlayerPrefs::SetPath(options.prefs ? *options.prefs : engine::PlayerPrefs::DefaultPath().string());
  if (options.input) engine::Input::PlayScript(engine::InputScript::Load(*options.input));
  engine::Application::SetRealtime(options.realtime);

  int scene = engine::SceneManager::GetBuildIndex(options.scene);
  if (scene < 0)
    return SceneFail("scene '" + options.scene + "' is not listed in " +
                     (engine::Assets::Root() / engine::SceneManager::kBuildListFile).string());
  if (!engine::SceneManager::LoadSceneImmediate(scene))
    return SceneFail("scene '" + options.scene + "' could not be read");

  int limit = options.frames >= 0 ? options.frames : kDefaultFrameLimit;
  for (int frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) engine::Application::Step();
  if (!engine::Application::quitRequested()) {
    engine::Application::Quit();
    engine::Application::Step();
  }
  // Free the world before exit, so leak checkers see a clean end.
  engine::Statics::ResetAll();
  return 0;
}
