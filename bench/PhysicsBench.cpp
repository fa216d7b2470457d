// Cost of the physics queries the player and the weapons run each frame, in a scene of 1,000
// boxes: 1,000 raycasts, and 100 character controllers walking.

#include "BoxField.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;

using bench_support::BuildBoxField;
using bench_support::MakeRays;
using bench_support::Rays;

// Controllers of a standing player's size, dropped at random over the field.
std::vector<engine::CharacterController*> MakeWalkers(int n) {
  std::vector<engine::CharacterController*> walkers;
  for (int i = 0; i < n; ++i) {
    auto* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition({engine::Random::Range(-45.0f, 45.0f), 4, engine::Random::Range(-45.0f, 45.0f)});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.45f);
    cc->SetCenter({0, 0.9f, 0});
    walkers.push_back(cc);
  }
  return walkers;
}

// One Move each, on a circle of its own, with the game's pull of gravity.
void WalkInCircles(const std::vector<engine::CharacterController*>& walkers, int frame) {
  const float angle = static_cast<float>(frame) * 0.02f;
  for (size_t i = 0; i < walkers.size(); ++i) {
    const float a = angle + static_cast<float>(i);
    walkers[i]->Move({std::cos(a) * 0.1f, -0.05f, std::sin(a) * 0.1f});
  }
}

void BM_Raycast1000(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  const float range = static_cast<float>(state.range(0));
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.origins.size(); ++i) {
      engine::RaycastHit hit;
      hits += engine::Physics::Raycast(rays.origins[i], rays.directions[i], hit, range) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Raycast1000)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SphereCast1000(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.origins.size(); ++i) {
      engine::RaycastHit hit;
      hits += engine::Physics::SphereCast(rays.origins[i], 0.45f, rays.directions[i], hit, 10) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_SphereCast1000)->Unit(benchmark::kMicrosecond);

// 100 controllers walk in circles among the boxes, one Move each per frame with the game's pull
// of gravity, so they slide along boxes and step onto low ones.
void BM_ControllerMove100(benchmark::State& state) {
  BuildBoxField();
  std::vector<engine::CharacterController*> walkers = MakeWalkers(100);
  for (int i = 0; i < 30; ++i)
    for (auto* cc : walkers) cc->Move({0, -0.2f, 0});  // settle on whatever is below
  int frame = 0;
  for (auto _ : state) {
    WalkInCircles(walkers, frame++);
  }
  state.counters["per_move"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ControllerMove100)->Unit(benchmark::kMicrosecond);

// The whole per-frame load: the queries plus the physics step of the scene.
void BM_Frame1000Rays100Moves(benchmark::State& state) {
  BuildBoxField();
  Rays rays = MakeRays(1000);
  std::vector<engine::CharacterController*> walkers = MakeWalkers(100);
  int frame = 0, hits = 0;
  for (auto _ : state) {
    WalkInCircles(walkers, frame++);
    for (size_t i = 0; i < rays.origins.size(); ++i) hits += engine::Physics::Raycast(rays.origins[i], rays.directions[i], 100) ? 1 : 0;
    engine::Application::Step();
  }
  benchmark::DoNotOptimize(hits);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Frame1000Rays100Moves)->Unit(benchmark::kMicrosecond);

}  // namespace
