// Frame cost of the engine core: updates over many behaviours, and waiting routines resumed.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

class Counter : public engine::Behaviour {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

void BM_TickUpdates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  for (int i = 0; i < n; ++i) e.CreateObject("B")->AddComponent<Counter>();
  e.Tick(0.016f);  // starts
  for (auto _ : state) e.Tick(0.016f);
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine Forever(int* resumes) {
  for (;;) {
    co_await engine::NextFrame{};
    ++*resumes;
  }
}

void BM_RoutinesResumedPerFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  int resumes = 0;
  auto* owner = e.CreateObject("Owner")->AddComponent<engine::Behaviour>();
  for (int i = 0; i < n; ++i) owner->StartRoutine(Forever(&resumes));
  for (auto _ : state) e.Tick(0.016f);
  benchmark::DoNotOptimize(resumes);
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
