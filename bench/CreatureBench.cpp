// Cost of the roaming creatures from the resources' prefab on the 100 x 100 m box field, roaming
// to random points within 5 m of where they stand while the player walks a small circle at the
// centre: each frame runs their perception spheres, sight lines past the boxes, roam-point
// searches, chases, pursuits and agents, and the physics step's trigger reports. The counter
// creature_frame is one creature's share of the frame.
//
// The first run crowds 50 of them within 10 m of the centre, the player inside every trigger
// sphere (20 m). The spread runs keep the crowd's density (50 within 10 m) for 50, 100 and 1,000
// creatures, so that a creature's neighbourhood stays alike and only their number grows; the
// loading runs time bringing that many in, from the first copy to the end of the frame in which
// they all started.

#include "BoxField.h"
#include "creatures/RoamingCreatureAI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Resources.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using engine::Random;
using engine::Vector3;

constexpr int kCrowdCreatures = 50;
constexpr int kPlayerLayer = 8;  // the prefab's perception mask
constexpr float kCrowd = 10;  // how far from the centre the crowd of 50 stands
constexpr float kRoam = 5;

// How far from the centre `count` creatures stand at the crowd's density.
float SpreadFor(int count) { return kCrowd * std::sqrt(static_cast<float>(count) / kCrowdCreatures); }

// The baked field with the player at its centre; the creature prefab, or nullptr when the field
// did not bake or the prefab is missing.
engine::GameObject* SetUpField(engine::GameObject*& player) {
  bench_support::BuildBoxField();
  for (engine::GameObject* go : engine::Object::FindObjectsOfType<engine::GameObject>()) go->SetIsStatic(true);
  auto* prefab = engine::Resources::Load<engine::GameObject>("creatures/RoamingCreature");
  if (!engine::NavMeshBaker::Bake(engine::NavMeshSettings{}) || prefab == nullptr) return nullptr;
  player = engine::GameObject::Create("Player");
  player->SetTag("Player");
  player->SetLayer(kPlayerLayer);
  player->AddComponent<engine::CharacterController>();
  player->transform()->SetPosition({0, 1, 0});
  return prefab;
}

// `count` creatures within `spread` of the centre, roaming and chasing a player they lose.
void AddCreatures(engine::GameObject* prefab, int count, float spread) {
  for (int i = 0; i < count; ++i) {
    Vector3 at = Vector3(Random::insideUnitCircle().x, 0, Random::insideUnitCircle().y) * spread;
    auto* go = engine::Object::Instantiate(prefab, at, engine::Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    auto* creature = go->GetComponent<creatures::RoamingCreatureAI>();
    creature->nav.roamRadius = kRoam;
    creature->moveMode = 1;
    creature->lostPlayerBehaviour = 1;
    creature->masks.sightMask = 1;  // the boxes block the view
  }
}

// Frames of `count` creatures within `spread`, the player walking his circle.
void RunCreatures(benchmark::State& state, int count, float spread) {
  engine::GameObject* player = nullptr;
  engine::GameObject* prefab = SetUpField(player);
  if (prefab == nullptr) {
    state.SkipWithError("the field did not bake or the creature prefab is missing");
    return;
  }
  AddCreatures(prefab, count, spread);
  engine::Application::Step();  // every creature starts
  int frame = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(frame++) * 0.005f;
    player->transform()->SetPosition({2 * std::cos(a), 1, 2 * std::sin(a)});
    engine::Application::Step();
  }
  int near = 0, after = 0;
  for (auto* c : engine::Object::FindObjectsOfType<creatures::RoamingCreatureAI>()) {
    near += c->playerOutsideTrigger ? 0 : 1;
    after += c->pursuingLostPlayer ? 1 : 0;
  }
  state.counters["player_in_trigger"] = near;
  state.counters["after_the_player"] = after;
  state.counters["creature_frame"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}

void BM_RoamingCreatures50WithThePlayerInEveryTrigger(benchmark::State& state) {
  RunCreatures(state, kCrowdCreatures, kCrowd);
}
BENCHMARK(BM_RoamingCreatures50WithThePlayerInEveryTrigger)->Unit(benchmark::kMicrosecond);

void BM_RoamingCreaturesSpread(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RunCreatures(state, count, SpreadFor(count));
}
BENCHMARK(BM_RoamingCreaturesSpread)->Arg(50)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Bringing in `count` creatures at the crowd's density and their start, the field made anew
// (untimed) for each run.
void BM_LoadingRoamingCreatures(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* player = nullptr;
    engine::GameObject* prefab = SetUpField(player);
    if (prefab == nullptr) {
      state.SkipWithError("the field did not bake or the creature prefab is missing");
      return;
    }
    state.ResumeTiming();
    AddCreatures(prefab, count, SpreadFor(count));
    engine::Application::Step();
  }
  state.counters["creature_load"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_LoadingRoamingCreatures)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
