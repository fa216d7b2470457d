// The tween engine's costs: a frame of running value tweens (each on its own object with a
// receiver of its update message) at 100, 1,000 and 10,000 tweens, beside a plain loop that eases
// as many values and assigns them (and the same loop with one virtual call per value), the floor
// that a tween's frame is measured against; a frame of 10,000 running move, path, rotate, scale,
// kick, colour and audio tweens; enlisting 10,000 and retiring them; one call of each easing
// curve; and the path helpers, which rebuild a path's control points on every call, beside the
// path tween's own curve, which keeps them.

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/render/Light.h"
#include "tween/HashtableTween.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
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

std::vector<engine::GameObject*> MakeSinks(int count) {
  std::vector<engine::GameObject*> objects;
  objects.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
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

benchmark::Counter PerTween(int count) {
  return benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// On a busy machine the least disturbed run tells most; the mean and median come with it.
double Least(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// Frames enough for every tween to have begun and for a physics step to have run, which makes
// the physics world: the measured frames are the ones a running game steps. Out of line, as is
// the empty frame below, so that a profile tells their frames from the measured ones by caller.
[[gnu::noinline]] void WarmUp() { engine::Application::StepFrames(3); }

// Seconds of one frame with nothing in it, the least of a few batches: what a frame costs before
// any tween is in it, taken from the frame time to leave what the tweens cost.
[[gnu::noinline]] double EmptyFrameSeconds() {
  engine::Statics::ResetAll();
  WarmUp();
  constexpr int kFrames = 2000;
  double least = 1;
  for (int batch = 0; batch < 5; ++batch) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) engine::Application::Step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    least = std::min(least, took.count() / kFrames);
  }
  return least;
}

// Runs `frame` while measured and counts per tween, in nanoseconds: the frame's time, and the
// same less `emptyFrame`, the share of the frame that is not the tweens'.
template <typename F>
void TimeFrames(benchmark::State& state, int count, F&& frame, double emptyFrame = 0) {
  double total = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    frame();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  const double each = total / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["per_tween_ns"] = each / count * 1e9;
  if (emptyFrame > 0) state.counters["net_per_tween_ns"] = (each - emptyFrame) / count * 1e9;
}

// Engine frames, counted as above.
void StepFrames(benchmark::State& state, int count, double emptyFrame) {
  TimeFrames(state, count, [] { engine::Application::Step(); }, emptyFrame);
}

// What a value tween does in a frame, without the engine: advance the time, ease the value with
// the curve a value tween binds by default, hand it on.
struct PlainTween {
  float from = 0;
  float to = 10;
  float elapsed = 0;
  float duration = 1e6f;
};

// The floor: as many values eased and assigned in a plain loop.
void BM_PlainLoopOfValueTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const tween::TweenEaseDelegate ease = HashtableTween::EaseFunction(tween::TweenEaseKind::Linear);
  std::vector<PlainTween> tweens(static_cast<size_t>(count));
  std::vector<float> sinks(static_cast<size_t>(count));
  const float dt = 1.0f / 60.0f;
  TimeFrames(state, count, [&] {
    for (size_t i = 0; i < tweens.size(); ++i) {
      PlainTween& t = tweens[i];
      sinks[i] = ease(t.from, t.to, t.elapsed / t.duration);
      t.elapsed += dt;
    }
    benchmark::DoNotOptimize(sinks.data());
    benchmark::ClobberMemory();
  });
}

// The same with each value behind an object of its own and one virtual call per value.
struct SteppedValue {
  virtual ~SteppedValue() = default;
  virtual void Step(float dt) = 0;
};

struct SteppedTween final : SteppedValue {
  explicit SteppedTween(tween::TweenEaseDelegate e, float* s) : ease(e), sink(s) {}
  void Step(float dt) override {
    *sink = ease(t.from, t.to, t.elapsed / t.duration);
    t.elapsed += dt;
  }
  PlainTween t;
  tween::TweenEaseDelegate ease;
  float* sink;
};

void BM_PlainLoopOfValueTweensVirtual(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const tween::TweenEaseDelegate ease = HashtableTween::EaseFunction(tween::TweenEaseKind::Linear);
  std::vector<float> sinks(static_cast<size_t>(count));
  std::vector<std::unique_ptr<SteppedValue>> tweens;
  for (int i = 0; i < count; ++i) tweens.push_back(std::make_unique<SteppedTween>(ease, &sinks[static_cast<size_t>(i)]));
  const float dt = 1.0f / 60.0f;
  TimeFrames(state, count, [&] {
    for (const auto& t : tweens) t->Step(dt);
    benchmark::DoNotOptimize(sinks.data());
    benchmark::ClobberMemory();
  });
}

// One frame in which that many value tweens step, write their value and send their update
// message.
void BM_FrameWithValueTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const double emptyFrame = EmptyFrameSeconds();
  engine::Statics::ResetAll();
  AnimateAll(MakeSinks(count));
  WarmUp();
  StepFrames(state, count, emptyFrame);
  engine::Statics::ResetAll();
}

// Printed one under the other: the floor, the floor with a virtual call, the tweens.
BENCHMARK(BM_PlainLoopOfValueTweens)->Arg(100)->Arg(1000)->Arg(kTweens)->ComputeStatistics("least", Least);
BENCHMARK(BM_PlainLoopOfValueTweensVirtual)->Arg(100)->Arg(1000)->Arg(kTweens)->ComputeStatistics("least", Least);
BENCHMARK(BM_FrameWithValueTweens)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(kTweens)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("least", Least);

// The object kinds, each started on its own object and long enough never to end while measured.
using Starter = void (*)(engine::GameObject*);

void StartValue(engine::GameObject* o) {
  o->AddComponent<ValueSink>();
  AnimateAll({o});
}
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
// A light is the colour surface with the least of its own to do.
void StartColor(engine::GameObject* o) {
  o->AddComponent<engine::Light>();
  HashtableTween::TintTowards(o, engine::Color(0.2f, 0.4f, 0.6f, 0.8f), 1e6f);
}
void StartAudio(engine::GameObject* o) {
  o->AddComponent<engine::AudioSource>();
  HashtableTween::AudioLevelsTowards(o, 0.25f, 1.5f, 1e6f);
}

// One frame in which 10,000 tweens of one kind step, each moving its own object; the value tween
// first, to read the others against.
void BM_FrameWith10000Tweens(benchmark::State& state, Starter start) {
  const double emptyFrame = EmptyFrameSeconds();
  engine::Statics::ResetAll();
  for (int i = 0; i < kTweens; ++i) start(engine::GameObject::Create("Moved"));
  WarmUp();
  StepFrames(state, kTweens, emptyFrame);
  engine::Statics::ResetAll();
}

// The kinds in the order they are printed.
constexpr struct {
  const char* name;
  Starter start;
} kKinds[] = {{"value", &StartValue}, {"move", &StartMove},   {"path", &StartPath},   {"rotate", &StartRotate},
              {"scale", &StartScale}, {"kick", &StartKick},   {"color", &StartColor}, {"audio", &StartAudio}};

[[maybe_unused]] const bool kKindsRegistered = [] {
  for (const auto& k : kKinds)
    benchmark::RegisterBenchmark((std::string("BM_FrameWith10000Tweens/") + k.name).c_str(), BM_FrameWith10000Tweens,
                                 k.start)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("least", Least);
  return true;
}();

// Enlisting 10,000 value tweens: cleaning, listing, adding and waking the component.
void BM_Enlist10000ValueTweens(benchmark::State& state) {
  engine::Statics::ResetAll();
  const std::vector<engine::GameObject*> objects = MakeSinks(kTweens);
  for (auto _ : state) {
    AnimateAll(objects);
    state.PauseTiming();
    for (engine::GameObject* o : objects) o->GetComponent<HashtableTween>()->Retire();
    engine::Application::Step();
    state.ResumeTiming();
  }
  state.counters["per_tween"] = PerTween(kTweens);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Enlist10000ValueTweens)->Unit(benchmark::kMillisecond);

// Retiring 10,000 running tweens, newest last, and the frame end that removes their components.
void BM_Retire10000ValueTweens(benchmark::State& state) {
  engine::Statics::ResetAll();
  const std::vector<engine::GameObject*> objects = MakeSinks(kTweens);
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
  state.counters["per_tween"] = PerTween(kTweens);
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
