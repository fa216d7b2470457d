/*
 * Sets up the engine's global state, loads one scene and steps it, with the account reading the
 * world after each step. Either failure returns early with only the error filled in. Otherwise the
 * figures are taken before the closing quit, and the account's lines are copied out last.
 */
#include "lantern/SceneRun.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/scene/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "lantern/PhysicsSettings.h"

#include <fmt/core.h>

#include <chrono>

namespace lantern_app {

std::string RunSummary::Text() const {
  return fmt::format("{} frames, {:.2f} s of game time in {:.2f} s of wall time ({:.0f} frames per second)", frames,
                     gameSeconds, wallSeconds, FramesPerSecond());
}

RunResult RunScene(const RunOptions& options, const RunAccount::Sink& sink) {
  RunResult result;
  engine::PlayerPrefs::SetPath(options.prefs ? *options.prefs : engine::PlayerPrefs::DefaultPath().string());
  if (options.input) engine::Input::PlayScript(engine::InputScript::Load(*options.input));
  engine::Application::SetRealtime(options.realtime);

  const int scene = engine::SceneManager::GetBuildIndex(options.scene);
  // The store, input script and clock set above stay in force after this return.
  if (scene < 0) {
    result.error = "scene '" + engine::Debug::Excerpt(options.scene) + "' is not listed in " +
                   (engine::Assets::Root() / engine::SceneManager::kBuildListFile).string();
    return result;
  }
  ApplyPhysicsSettings();
  // Started before the load, so wall time includes loading and lowers the frame rate reported.
  const auto started = std::chrono::steady_clock::now();
  if (!engine::SceneManager::LoadSceneImmediate(scene)) {
    result.error = "scene '" + engine::Debug::Excerpt(options.scene) + "' could not be read";
    return result;
  }

  RunAccount account(sink);
  account.Begin();
  // A negative count selects the default; 0 steps no frame in the loop.
  const int limit = options.frames >= 0 ? options.frames : kDefaultFrameLimit;
  int frames = 0;
  while (frames < limit && !engine::Application::quitRequested()) {
    engine::Application::Step();
    ++frames;
    account.AfterFrame();
  }
  // Must be read before the Quit below, so that a run stopped by the limit is not recorded as
  // ended by the game.
  result.summary.quit = engine::Application::quitRequested();
  result.summary.frames = frames;
  result.summary.gameSeconds = engine::Time::time();
  result.summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Stopped by the limit: quit as the game would, so the saved state reaches its file.
  if (!result.summary.quit) {
    engine::Application::Quit();
    // This step is left out of the frame count, and no AfterFrame follows it.
    engine::Application::Step();
  }
  result.account = account.lines();
  return result;
}

}  // namespace lantern_app
