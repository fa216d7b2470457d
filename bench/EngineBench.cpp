// The engine's per-frame costs: stepping many behaviours, one named message, and a search by
// class among many objects beside a plain loop over them.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"
#include "engine/physics/SphereCollider.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

class IdleBehaviour : public engine::Behaviour {
  LANTERN_OBJECT(IdleBehaviour, engine::Behaviour)
  void Update() override { benchmark::ClobberMemory(); }
};
LANTERN_REGISTER(IdleBehaviour) {}

class PingReceiver : public engine::Behaviour {
  LANTERN_OBJECT(PingReceiver, engine::Behaviour)
  void Ping() { ++pings; }
  int pings = 0;
};
LANTERN_REGISTER(PingReceiver) { LANTERN_CALLABLE(Ping); }

// One frame of 10,000 behaviours whose Update does nothing.
void BM_FrameOf10000EmptyUpdates(benchmark::State& state) {
  engine::Statics::ResetAll();
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("idle")->AddComponent<IdleBehaviour>();
  engine::Application::Step();
  for (auto _ : state) engine::Application::Step();
  state.SetItemsProcessed(state.iterations() * 10000);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameOf10000EmptyUpdates)->Unit(benchmark::kMicrosecond);

// SendMessage to an object carrying ten receivers.
void BM_SendMessageToTenBehaviours(benchmark::State& state) {
  engine::Statics::ResetAll();
  auto* go = engine::GameObject::Create("target");
  for (int i = 0; i < 10; ++i) go->AddComponent<PingReceiver>();
  for (auto _ : state) go->SendMessage("Ping");
  engine::Statics::ResetAll();
}
BENCHMARK(BM_SendMessageToTenBehaviours);

// 10,000 game objects, every thousandth with a sphere collider among its components.
std::vector<engine::GameObject*> ObjectsWithTenSpheres() {
  engine::Statics::ResetAll();
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < 10000; ++i) {
    objects.push_back(engine::GameObject::Create("plain"));
    if (i % 1000 == 999) objects.back()->AddComponent<engine::SphereCollider>();
  }
  return objects;
}

// FindObjectsOfType for the ten spheres among the 10,000 objects.
void BM_FindObjectsOfTypeTenAmong10000(benchmark::State& state) {
  ObjectsWithTenSpheres();
  size_t found = 0;
  for (auto _ : state) {
    found = engine::Object::FindObjectsOfType<engine::SphereCollider>().size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FindObjectsOfTypeTenAmong10000)->Unit(benchmark::kMicrosecond);

// The yardstick for the search: one look at each of the 10,000 objects, from a list in hand.
void BM_PlainLoopOver10000Objects(benchmark::State& state) {
  const std::vector<engine::GameObject*> objects = ObjectsWithTenSpheres();
  size_t active = 0;
  for (auto _ : state) {
    active = 0;
    for (const engine::GameObject* go : objects) active += go->activeInHierarchy() ? 1 : 0;
    benchmark::DoNotOptimize(active);
  }
  state.counters["active"] = static_cast<double>(active);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_PlainLoopOver10000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
