// The demo as the command line runs it (`lantern run demo --input assets/scenes/demo.input`),
// from the scene's load to the game's quit at the end of the input script, with the run's account
// written along the way; beside it the same frames without the account, so that the pair tells
// the account's share. The counter frames_per_second is simulated frames per second of the
// process's time on its one thread; frames_per_run shows that both runs play the whole game.

#include "engine/core/Application.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "lantern/PhysicsSettings.h"
#include "lantern/SceneRun.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string DemoInput() { return (engine::Assets::Root() / "scenes" / "demo.input").string(); }

void BM_CommandLineDemo(benchmark::State& state) {
  lantern_app::RunOptions options;
  options.scene = "demo";
  options.input = DemoInput();
  options.prefs = "";  // memory only: a run must not leave a checkpoint behind
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    state.ResumeTiming();
    const lantern_app::RunResult result = lantern_app::RunScene(options);
    if (!result.error.empty()) {
      state.SkipWithError(result.error.c_str());
      return;
    }
    frames += result.summary.frames;
    benchmark::DoNotOptimize(result.account.size());
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_run"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_CommandLineDemo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The run's steps as RunScene takes them, without the account.
void BM_CommandLineDemoWithoutTheAccount(benchmark::State& state) {
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    engine::PlayerPrefs::SetPath("");
    state.ResumeTiming();
    engine::Input::PlayScript(engine::InputScript::Load(DemoInput()));
    lantern_app::ApplyPhysicsSettings();
    if (!engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetBuildIndex("demo"))) {
      state.SkipWithError("the demo scene could not be loaded");
      return;
    }
    for (int run = 0; run < lantern_app::kDefaultFrameLimit && !engine::Application::quitRequested(); ++run) {
      engine::Application::Step();
      ++frames;
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_run"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_CommandLineDemoWithoutTheAccount)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
