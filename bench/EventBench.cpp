// Raising a hub event: a bound message with three handlers against three direct delegate calls.
// The hub is out of the way once bound, so the two should stay within a factor of two.

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "framework/EventHub.h"
#include "framework/ActivityEvent.h"
#include "framework/AttemptEvent.h"
#include "framework/MessageEvent.h"
#include "framework/PropertyEvent.h"

#include <benchmark/benchmark.h>

namespace {

class EventBenchHub : public framework::EventHub {
  LANTERN_OBJECT(EventBenchHub, framework::EventHub)
  framework::HubEvent<framework::MessageEvent> Ping;
};
LANTERN_REGISTER(EventBenchHub) { LANTERN_FIELD(Ping); }

class EventBenchListener : public engine::Behaviour {
  LANTERN_OBJECT(EventBenchListener, engine::Behaviour)
  void OnMessage_Ping() { benchmark::DoNotOptimize(++pings); }
  int pings = 0;
};
LANTERN_REGISTER(EventBenchListener) { LANTERN_CALLABLE(OnMessage_Ping); }

void BM_RaiseBoundMessageWithThreeHandlers(benchmark::State& state) {
  engine::Statics::ResetAll();
  auto* root = engine::GameObject::Create("Player");
  auto* hub = root->AddComponent<EventBenchHub>();
  for (int i = 0; i < 3; ++i) hub->AttachListener(root->AddComponent<EventBenchListener>());
  framework::MessageEvent& ping = *hub->Ping;
  for (auto _ : state) ping.Send();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_RaiseBoundMessageWithThreeHandlers);

void BM_ThreeDirectDelegateCalls(benchmark::State& state) {
  engine::Statics::ResetAll();
  auto* root = engine::GameObject::Create("Player");
  engine::Delegate<void()> calls[3];
  for (auto& d : calls) {
    auto* l = root->AddComponent<EventBenchListener>();
    d = LANTERN_METHOD(l, &EventBenchListener::OnMessage_Ping);
  }
  for (auto _ : state) {
    calls[0]();
    calls[1]();
    calls[2]();
  }
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ThreeDirectDelegateCalls);

}  // namespace
