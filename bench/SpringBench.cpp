// The per-frame costs of the camera's and weapons' motion: a spring step at rest (one comparison
// and the write-back), a spring step while moving with spread forces pending, and the shared
// smooth noise that shakes sample every frame (six multifractal evaluations).

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "framework/SmoothNoise.h"
#include "framework/TransformSpring.h"

#include <benchmark/benchmark.h>

namespace {

using framework::SmoothNoise;
using framework::TransformSpring;
using framework::TransformSpringKind;

void BM_SpringStepAtRest(benchmark::State& state) {
  engine::Statics::ResetAll();
  TransformSpring spring(engine::GameObject::Create("Body")->transform(), TransformSpringKind::Position);
  for (auto _ : state) {
    spring.FixedUpdate();
    benchmark::DoNotOptimize(spring.State);
  }
}
BENCHMARK(BM_SpringStepAtRest);

void BM_SpringStepWithSpreadForces(benchmark::State& state) {
  engine::Statics::ResetAll();
  TransformSpring spring(engine::GameObject::Create("Body")->transform(), TransformSpringKind::RotationAdditiveLocal);
  int step = 0;
  for (auto _ : state) {
    if (step++ % 60 == 0) spring.AddSpreadForce({1, 2, 3}, 60);
    spring.FixedUpdate();
    benchmark::DoNotOptimize(spring.State);
  }
}
BENCHMARK(BM_SpringStepWithSpreadForces);

void BM_CenteredVector3(benchmark::State& state) {
  engine::Statics::ResetAll();
  SmoothNoise::SharedNoise();
  for (auto _ : state) benchmark::DoNotOptimize(SmoothNoise::CenteredVector3(4));
}
BENCHMARK(BM_CenteredVector3);

}  // namespace
