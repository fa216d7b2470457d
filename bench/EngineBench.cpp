// The engine's per-frame costs: stepping many behaviours, and one named message.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Statics.h"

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

}  // namespace
