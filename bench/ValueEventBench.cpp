// Reading a bound value event, the player's hot path, against a direct delegate call of the same
// getter. Once bound, a read is one call of the one handler, so the two should stay within 1.5x.

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/math/Vector3.h"
#include "framework/PlayerEventHub.h"

#include <benchmark/benchmark.h>

namespace {

class ValueBenchMotor : public engine::Behaviour {
  LANTERN_OBJECT(ValueBenchMotor, engine::Behaviour)
  engine::Vector3 velocity{1, 2, 3};
  engine::Vector3 OnGet_Velocity() { return velocity; }
};
LANTERN_REGISTER(ValueBenchMotor) { LANTERN_CALLABLE(OnGet_Velocity); }

void BM_ReadBoundValueEvent(benchmark::State& state) {
  engine::Statics::ResetAll();
  auto* root = engine::GameObject::Create("Player");
  auto* hub = root->AddComponent<framework::PlayerEventHub>();
  hub->AttachListener(root->AddComponent<ValueBenchMotor>());
  framework::PropertyEvent<engine::Vector3>& velocity = *hub->Velocity;
  for (auto _ : state) benchmark::DoNotOptimize(velocity.Get());
  engine::Statics::ResetAll();
}
BENCHMARK(BM_ReadBoundValueEvent);

void BM_DirectDelegateGetter(benchmark::State& state) {
  engine::Statics::ResetAll();
  auto* motor = engine::GameObject::Create("Player")->AddComponent<ValueBenchMotor>();
  auto get = LANTERN_METHOD(motor, &ValueBenchMotor::OnGet_Velocity);
  for (auto _ : state) benchmark::DoNotOptimize(get());
  engine::Statics::ResetAll();
}
BENCHMARK(BM_DirectDelegateGetter);

}  // namespace
