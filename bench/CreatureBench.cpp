// Cost of the roaming creatures: 50 of them from the resources' prefab on the 100 x 100 m box
// field, within 10 m of its centre, roaming to random points within 5 m of where they stand while
// the player walks a small circle there, inside every trigger sphere (20 m): each frame runs their
// perception spheres, sight lines past the boxes, roam-point searches, chases, pursuits and agents,
// and the physics step's trigger reports. The counter creature_frame is one creature's share of
// the frame.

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

constexpr int kCreatures = 50;
constexpr int kPlayerLayer = 8;  // the prefab's perception mask
constexpr float kCrowd = 10;  // how far from the centre they stand
constexpr float kRoam = 5;

void BM_RoamingCreatures50WithThePlayerInEveryTrigger(benchmark::State& state) {
  bench_support::BuildBoxField();
  for (engine::GameObject* go : engine::Object::FindObjectsOfType<engine::GameObject>()) go->SetIsStatic(true);
  auto* prefab = engine::Resources::Load<engine::GameObject>("creatures/RoamingCreature");
  if (!engine::NavMeshBaker::Bake(engine::NavMeshSettings{}) || prefab == nullptr) {
    state.SkipWithError("the field did not bake or the creature prefab is missing");
    return;
  }
  auto* player = engine::GameObject::Create("Player");
  player->SetTag("Player");
  player->SetLayer(kPlayerLayer);
  player->AddComponent<engine::CharacterController>();
  player->transform()->SetPosition({0, 1, 0});
  for (int i = 0; i < kCreatures; ++i) {
    Vector3 at = Vector3(Random::insideUnitCircle().x, 0, Random::insideUnitCircle().y) * kCrowd;
    auto* go = engine::Object::Instantiate(prefab, at, engine::Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    auto* creature = go->GetComponent<creatures::RoamingCreatureAI>();
    creature->nav.roamRadius = kRoam;
    creature->moveMode = 1;
    creature->lostPlayerBehaviour = 1;
    creature->masks.sightMask = 1;  // the boxes block the view
  }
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
      benchmark::Counter(kCreatures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_RoamingCreatures50WithThePlayerInEveryTrigger)->Unit(benchmark::kMicrosecond);

}  // namespace
