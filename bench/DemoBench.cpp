// The demo level as the game runs it, with 100 loose crates falling and settling in its corridor:
// 10,000 frames of simulation per iteration, on the one thread the engine runs on. The counter
// frames_per_second is simulated frames per second of wall time; bullet_us_per_frame and
// rest_us_per_frame split the physics step of a frame into Bullet's simulation and all the rest.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Primitives.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kProps = 100;
constexpr int kFrames = 10000;

bool LoadDemoWithProps() {
  engine::Statics::ResetAll();
  engine::PlayerPrefs::SetPath("");  // memory only: a run must not leave a checkpoint behind
  if (!engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetBuildIndex("demo"))) return false;
  // A grid of five by twenty over the corridor ahead of the player, dropped from up to 3 m.
  for (int i = 0; i < kProps; ++i) {
    engine::GameObject* crate = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    crate->SetName("Crate");
    const float column = static_cast<float>(i % 5);
    const float row = static_cast<float>(i / 5);
    crate->transform()->SetPosition({-3.0f + 1.5f * column, 1.0f + static_cast<float>(i % 3), 2.0f + 1.8f * row});
    crate->AddComponent<engine::Rigidbody>();
  }
  return true;
}

void BM_DemoLevelWith100Props(benchmark::State& state) {
  double bullet = 0, rest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LoadDemoWithProps()) {
      state.SkipWithError("the demo scene could not be loaded");
      return;
    }
    engine::PhysicsWorld::Get().ResetStepTimes();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) engine::Application::Step();
    const engine::PhysicsWorld::StepTimes& times = engine::PhysicsWorld::Get().stepTimes();
    bullet += times.bullet_seconds;
    rest += times.rest_seconds;
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["frames_per_second"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bullet_us_per_frame"] = bullet / frames * 1e6;
  state.counters["rest_us_per_frame"] = rest / frames * 1e6;
  engine::Statics::ResetAll();
}
BENCHMARK(BM_DemoLevelWith100Props)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
