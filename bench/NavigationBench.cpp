// Cost of navigation: baking the demo level and a 100 x 100 m field of 1,000 boxes, 50 agents
// chasing targets that move every frame and jump elsewhere every two seconds (the counter
// agent_frame is the time of one agent's frame: its new destination and its step), and one path
// search across the field.

#include "BoxField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using engine::Random;
using engine::Vector3;

constexpr int kAgents = 50;
constexpr float kFrame = 1.0f / 60;

// The box field with every box made level geometry.
void BuildStaticBoxField() {
  bench_support::BuildBoxField();
  for (engine::GameObject* go : engine::Object::FindObjectsOfType<engine::GameObject>()) go->SetIsStatic(true);
}

// The box field baked; false, with the benchmark skipped, when it did not bake.
bool BakedBoxField(benchmark::State& state) {
  BuildStaticBoxField();
  if (engine::NavMeshBaker::Bake(engine::NavMeshSettings{})) return true;
  state.SkipWithError("the field did not bake");
  return false;
}

Vector3 AnywhereOnTheField() { return {Random::Range(-48.0f, 48.0f), 0, Random::Range(-48.0f, 48.0f)}; }

void BM_BakeDemoLevel(benchmark::State& state) {
  engine::Statics::ResetAll();
  engine::PlayerPrefs::SetPath("");
  std::optional<nlohmann::json> doc = engine::SceneLoader::ReadJson(engine::Assets::Root() / "scenes/demo.json");
  if (!doc || !doc->contains(engine::NavMeshBaker::kBlockKey) ||
      !engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetBuildIndex("demo"))) {
    state.SkipWithError("the demo scene and its navigation block could not be read");
    return;
  }
  engine::NavMeshSettings settings = engine::NavMeshBaker::ReadSettings((*doc)[engine::NavMeshBaker::kBlockKey], "demo");
  for (auto _ : state) benchmark::DoNotOptimize(engine::NavMeshBaker::Bake(settings));
  engine::Statics::ResetAll();
}
BENCHMARK(BM_BakeDemoLevel)->Unit(benchmark::kMillisecond);

void BM_BakeBoxField(benchmark::State& state) {
  BuildStaticBoxField();
  for (auto _ : state) benchmark::DoNotOptimize(engine::NavMeshBaker::Bake(engine::NavMeshSettings{}));
  engine::Statics::ResetAll();
}
BENCHMARK(BM_BakeBoxField)->Unit(benchmark::kMillisecond);

void BM_Agents50ChasingOnTheBoxField(benchmark::State& state) {
  if (!BakedBoxField(state)) return;
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<Vector3> targets;
  for (int i = 0; i < kAgents; ++i) {
    auto* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition(AnywhereOnTheField());
    agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    targets.push_back(AnywhereOnTheField());
  }
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kAgents; ++i) {
      // Each agent's target jumps every two seconds, a different agent's each frame.
      if ((frame + i * 2) % 120 == 0) targets[i] = AnywhereOnTheField();
      const float a = static_cast<float>(frame) * 0.01f + static_cast<float>(i);
      agents[i]->SetDestination(targets[i] + Vector3(std::cos(a), 0, std::sin(a)));
    }
    engine::NavMeshAgent::MoveAll(kFrame);
    ++frame;
  }
  int with_path = 0;
  for (engine::NavMeshAgent* agent : agents) with_path += agent->hasPath() ? 1 : 0;
  state.counters["with_path"] = with_path;
  state.counters["agent_frame"] =
      benchmark::Counter(kAgents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Agents50ChasingOnTheBoxField)->Unit(benchmark::kMicrosecond);

void BM_CalculatePathAcrossTheBoxField(benchmark::State& state) {
  if (!BakedBoxField(state)) return;
  std::vector<std::pair<Vector3, Vector3>> pairs;
  for (int i = 0; i < 256; ++i) pairs.emplace_back(AnywhereOnTheField(), AnywhereOnTheField());
  size_t i = 0;
  engine::NavMeshPath path;
  int found = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    found += engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path) ? 1 : 0;
  }
  benchmark::DoNotOptimize(found);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_CalculatePathAcrossTheBoxField)->Unit(benchmark::kMicrosecond);

}  // namespace
