// The tween engine's costs: a frame of 10,000 running value tweens (each on its own object with a
// receiver of its update message), and of 10,000 running move, path, rotate, scale and kick
// tweens; enlisting 10,000 and retiring them; one call of each easing curve; and the path
// helpers, which rebuild a path's control points on every call, beside the path tween's own
// curve, which keeps them.

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "tween/HashtableTween.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// The object kinds, each started on its own object and long enough never to end while measured.
using Starter = void (*)(engine::GameObject*);

void StartMove(engine::GameObject* o) {
  HashtableTween::TranslateTowards(o, HashtableTween::PairsToTable("position", engine::Vector3(10, 2, 5), "time", 1e6f));
}
void StartPath(engine::GameObject* o) {
  const engine::Array<engine::Vector3> path{{0, 0, 0}, {4, 1, 3}, {8, 0, -2}, {12, 2, 1}, {16, 0, 0}};
  HashtableTween::TranslateTowards(o, HashtableTween::PairsToTable("path", path, "time", 1e6f));
}
void StartRotate(engine::GameObject* o) { HashtableTween::TurnTowards(o, engine::Vector3(0, 90, 30), 1e6f); }
void StartScale(engine::GameObject* o) { HashtableTween::ResizeTowards(o, engine::Vector3(2, 3, 4), 1e6f); }
void StartKick(engine::GameObject* o) { HashtableTween::KickPosition(o, engine::Vector3(0, 1, 0), 1e6f); }

// One frame in which 10,000 tweens of one kind step, each moving its own object.
void BM_FrameWith10000Tweens(benchmark::State& state, Starter start) {
  engine::Statics::ResetAll();
  for (int i = 0; i < kTweens; ++i) start(engine::GameObject::Create("Moved"));
  engine::Application::Step();
  for (auto _ : state) engine::Application::Step();
  state.counters["per_tween"] = PerTween();
  engine::Statics::ResetAll();
}
BENCHMARK_CAPTURE(BM_FrameWith10000Tweens, move, &StartMove)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameWith10000Tweens, path, &StartPath)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameWith10000Tweens, rotate, &StartRotate)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameWith10000Tweens, scale, &StartScale)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameWith10000Tweens, kick, &StartKick)->Unit(benchmark::kMillisecond);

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

std::vector<engine::Vector3> WavyPath(int points) {
  std::vector<engine::Vector3> path;
  for (int i = 0; i < points; ++i) path.emplace_back(static_cast<float>(i), std::sin(static_cast<float>(i)), 0.0f);
  return path;
}

// A point on a path of n points through the helper, which builds the control points anew.
void BM_PathPoint(benchmark::State& state) {
  const std::vector<engine::Vector3> path = WavyPath(static_cast<int>(state.range(0)));
  float t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HashtableTween::PathPoint(path, t));
    t += 0.0009765625f;
    if (t > 1.0f) t = 0;
  }
}
BENCHMARK(BM_PathPoint)->Arg(5)->Arg(50);

// A point on the same curve kept, as a path tween keeps it.
void BM_SplinePointAt(benchmark::State& state) {
  const std::vector<engine::Vector3> path = WavyPath(static_cast<int>(state.range(0)));
  const tween::TweenSpline spline(HashtableTween::SplineControlPoints(path));
  float t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(spline.PointAt(t));
    t += 0.0009765625f;
    if (t > 1.0f) t = 0;
  }
}
BENCHMARK(BM_SplinePointAt)->Arg(5)->Arg(50);

// The length of a path of n points: 20 chords a point.
void BM_MeasurePath(benchmark::State& state) {
  const std::vector<engine::Vector3> path = WavyPath(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(HashtableTween::MeasurePath(path));
}
BENCHMARK(BM_MeasurePath)->Arg(5)->Arg(50);

}  // namespace
}  // namespace tween_bench
