// The timer scheduler's costs with 10,000 timers: scheduling them, the frames that walk them (at
// most 500 visits a frame, so a pass over 10,000 takes 20 frames) and cancelling them.

#include "engine/core/Application.h"
#include "engine/core/Statics.h"
#include "framework/TimerScheduler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using framework::TimerCallback;
using framework::TimerHandle;
using framework::TimerScheduler;

constexpr int kTimers = 10000;
int calls = 0;
void Tick() { ++calls; }
const TimerCallback kTick = TimerCallback::Function(&Tick, "Tick");

// Frames until every timer has left the active list.
void DrainAll() {
  TimerScheduler::CancelAll();
  while (TimerScheduler::GetStats().active > 0) engine::Application::Step();
}

// Seconds per timer per frame: the frame's time spread over every pending timer.
benchmark::Counter PerTimer() {
  return benchmark::Counter(kTimers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Scheduling 10,000 one-shot timers through handles, the pool already grown.
void BM_Schedule10000Timers(benchmark::State& state) {
  engine::Statics::ResetAll();
  std::vector<TimerHandle> handles(kTimers);
  for (auto& h : handles) TimerScheduler::Schedule(1, kTick, &h);
  DrainAll();
  for (auto _ : state) {
    for (auto& h : handles) TimerScheduler::Schedule(1, kTick, &h);
    state.PauseTiming();
    DrainAll();
    state.ResumeTiming();
  }
  state.counters["per_timer"] = PerTimer();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Schedule10000Timers)->Unit(benchmark::kMillisecond);

// One frame with 10,000 pending timers that fire on every visit (500 of them a frame).
void BM_FrameWith10000FiringTimers(benchmark::State& state) {
  engine::Statics::ResetAll();
  for (int i = 0; i < kTimers; ++i) TimerScheduler::ScheduleRepeating(0, kTick, 0, 0.0f);
  engine::Application::Step();
  for (auto _ : state) engine::Application::Step();
  state.counters["per_timer"] = PerTimer();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameWith10000FiringTimers)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 pending timers that are not yet due.
void BM_FrameWith10000WaitingTimers(benchmark::State& state) {
  engine::Statics::ResetAll();
  for (int i = 0; i < kTimers; ++i) TimerScheduler::Schedule(1e6f, kTick);
  engine::Application::Step();
  for (auto _ : state) engine::Application::Step();
  state.counters["per_timer"] = PerTimer();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameWith10000WaitingTimers)->Unit(benchmark::kMicrosecond);

// Cancelling 10,000 timers through their handles and the frames that recycle them.
void BM_Cancel10000Timers(benchmark::State& state) {
  engine::Statics::ResetAll();
  std::vector<TimerHandle> handles(kTimers);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& h : handles) TimerScheduler::Schedule(1, kTick, &h);
    engine::Application::Step();
    state.ResumeTiming();
    for (auto& h : handles) h.Cancel();
    while (TimerScheduler::GetStats().active > 0) engine::Application::Step();
  }
  state.counters["per_timer"] = PerTimer();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_Cancel10000Timers)->Unit(benchmark::kMillisecond);

}  // namespace
