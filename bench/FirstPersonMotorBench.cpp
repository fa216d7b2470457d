// Cost of the first-person motor in a crowded frame: 100 players walking among the 1,000 boxes
// (each frame one physics step of every motor and its smoothed-position move) while 1,000 rays
// are cast across the field.

#include "BoxField.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "framework/EventHub.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/LayerUtility.h"
#include "player/FirstPersonMotor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace first_person_motor_bench {

// Walks forward and turns a little every frame, so that the players wander into boxes.
class BenchWalker : public engine::Behaviour {
  LANTERN_OBJECT(BenchWalker, engine::Behaviour)
  float turn = 1;  // degrees per frame

  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  void Update() override { transform()->Rotate({0, turn, 0}); }
  engine::Vector2 OnGet_MoveInput() { return {0, 1}; }
};
LANTERN_REGISTER(BenchWalker) { LANTERN_CALLABLE(OnGet_MoveInput); }

std::vector<player::FirstPersonMotor*> MakePlayers(int n) {
  std::vector<player::FirstPersonMotor*> motors;
  for (int i = 0; i < n; ++i) {
    auto* go = engine::GameObject::Create("Player");
    go->SetLayer(framework::LayerUtility::kLocalPlayerLayer);
    go->transform()->SetPosition(
        {engine::Random::Range(-45.0f, 45.0f), 4, engine::Random::Range(-45.0f, 45.0f)});
    go->AddComponent<engine::CharacterController>()->SetHeight(1.8f);
    go->AddComponent<framework::FirstPersonEventHub>();
    go->AddComponent<BenchWalker>()->turn = engine::Random::Range(-2.0f, 2.0f);
    motors.push_back(go->AddComponent<player::FirstPersonMotor>());
  }
  return motors;
}

void BM_FirstPersonMotors100Rays1000(benchmark::State& state) {
  bench_support::BuildBoxField();
  engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());  // one physics step a frame
  bench_support::Rays rays = bench_support::MakeRays(1000);
  std::vector<player::FirstPersonMotor*> motors = MakePlayers(100);
  engine::Application::StepFrames(60);  // land and get walking
  using Clock = std::chrono::steady_clock;
  double raySeconds = 0, frameSeconds = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (size_t i = 0; i < rays.origins.size(); ++i) {
      engine::RaycastHit hit;
      hits += engine::Physics::Raycast(rays.origins[i], rays.directions[i], hit, 100) ? 1 : 0;
    }
    const auto t1 = Clock::now();
    engine::Application::Step();
    const auto t2 = Clock::now();
    raySeconds += std::chrono::duration<double>(t1 - t0).count();
    frameSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(hits);
  int grounded = 0;
  for (auto* motor : motors) grounded += motor->Grounded() ? 1 : 0;
  // Per iteration: 1,000 rays; one frame in which each of the 100 motors steps once.
  state.counters["per_ray_us"] = benchmark::Counter(raySeconds * 1e6 / 1000, benchmark::Counter::kAvgIterations);
  state.counters["per_motor_frame_us"] =
      benchmark::Counter(frameSeconds * 1e6 / 100, benchmark::Counter::kAvgIterations);
  state.counters["grounded"] = grounded;
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FirstPersonMotors100Rays1000)->Unit(benchmark::kMicrosecond);

}  // namespace first_person_motor_bench
