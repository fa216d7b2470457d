// The tween engine's costs: a frame of 10,000 running value tweens (each on its own object with a
// receiver of its update message), enlisting 10,000 and retiring them, and one call of each
// easing curve.

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "tween/HashtableTween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tween_bench {

class ValueSink : public engine::Behaviour {
  LANTERN_OBJECT(ValueSink, engine::Behaviour)
  void OnValue(float v) { last = v; }
  float last = 0;
};
LANTERN_REGISTER(ValueSink) { LANTERN_CALLABLE(OnValue); }

namespace {

using tween::HashtableTween;

constexpr int kTweens = 10000;

std::vector<engine::GameObject*> MakeSinks() {
  std::vector<engine::GameObject*> objects;
  objects.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    objects.push_back(engine::GameObject::Create("Sink"));
    objects.back()->AddComponent<ValueSink>();
  }
  return objects;
}

// Long enough never to end while measured.
void AnimateAll(const std::vector<engine::GameObject*>& objects) {
  for (engine::GameObject* o : objects)
    HashtableTween::AnimateValue(o, HashtableTween::PairsToTable("from", 0.0f, "to", 10.0f, "time", 1e6f,
                                                                 "updatecall", "OnValue"));
}

benchmark::Counter PerTween() {
  return benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame in which 10,000 value tweens step, write their value and send their update message.
void BM_FrameWith10000ValueTweens(benchmark::State& state) {
  engine::Statics::ResetAll();
  AnimateAll(MakeSinks());
  engine::Application::Step();
  for (auto _ : state) engine::Application::Step();
  state.counters["per_tween"] = PerTween();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameWith10000ValueTweens)->Unit(benchmark::kMillisecond);

// Enlisting 10,000 value tweens: cleaning, listing, adding and waking the component.
void BM_Enlist10000ValueTweens(benchmark::State& state) {
  engine::Statics::ResetAll();
  const std::vector<engine::GameObject*> objects = MakeSinks();
  for (auto _ : state) {
    AnimateAll(objects);
    state.PauseTiming();
    for (engine::GameObject* o : objects) o->GetComponent<HashtableTween>()->Retire();
    engine::Application::Step();
    state.ResumeTiming();
  }
  state.counters["per_tween"] = PerTween();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Enlist10000ValueTweens)->Unit(benchmark::kMillisecond);

// Retiring 10,000 running tweens, newest last, and the frame end that removes their components.
void BM_Retire10000ValueTweens(benchmark::State& state) {
  engine::Statics::ResetAll();
  const std::vector<engine::GameObject*> objects = MakeSinks();
  std::vector<HashtableTween*> tweens;
  for (auto _ : state) {
    state.PauseTiming();
    AnimateAll(objects);
    engine::Application::Step();
    tweens.clear();
    for (engine::GameObject* o : objects) tweens.push_back(o->GetComponent<HashtableTween>());
    state.ResumeTiming();
    for (HashtableTween* t : tweens) t->Retire();
    engine::Application::Step();
  }
  state.counters["per_tween"] = PerTween();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Retire10000ValueTweens)->Unit(benchmark::kMillisecond);

// One call of the easing curve of each ease kind, over values spread across 0..1.
void BM_Ease(benchmark::State& state, tween::TweenEaseKind kind) {
  const tween::TweenEaseDelegate ease = HashtableTween::EaseFunction(kind);
  float v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ease(2.0f, 12.0f, v));
    v += 0.0009765625f;
    if (v > 1.0f) v = 0;
  }
}
#define TWEEN_EASE_BENCHMARK(number, name) BENCHMARK_CAPTURE(BM_Ease, name, tween::TweenEaseKind::name);
TWEEN_EASE_TABLE(TWEEN_EASE_BENCHMARK)
#undef TWEEN_EASE_BENCHMARK

}  // namespace
}  // namespace tween_bench
