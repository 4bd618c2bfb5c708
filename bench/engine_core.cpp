// Frame cost of the engine core: updates over many behaviours (beside a plain virtual-call loop
// over the same components), idle components, waiting routines resumed, and the teardown.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

class Counter : public engine::Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

void PerBehaviour(benchmark::State& state, int n) {
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole tick over n updating behaviours, plus `idle` components with no frame hook.
void TickWith(benchmark::State& state, int n, int idle) {
  engine::Engine e;
  for (int i = 0; i < n; ++i) {
    e.CreateObject("B")->AddComponent<Counter>();
    if (i < idle) e.CreateObject("Idle")->AddComponent<engine::Behaviour>();
  }
  e.Tick(0.016f);  // starts
  e.Tick(0.016f);
  for (auto _ : state) e.Tick(0.016f);
  PerBehaviour(state, n);
}

void BM_TickUpdates(benchmark::State& state) { TickWith(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_TickUpdates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame: every standard system's phases over an empty world.
void BM_EmptyTick(benchmark::State& state) {
  engine::Engine e;
  e.Tick(0.016f);
  for (auto _ : state) e.Tick(0.016f);
}
BENCHMARK(BM_EmptyTick)->Unit(benchmark::kMicrosecond);

// 10,000 hook-less components beside the updating ones: the tick should not notice them.
void BM_TickUpdatesWithIdle(benchmark::State& state) { TickWith(state, static_cast<int>(state.range(0)), 10000); }
BENCHMARK(BM_TickUpdatesWithIdle)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The yardstick: a plain loop of virtual calls over the same components, through the base class
// as the engine must call them (this file is built without speculative devirtualization, so
// each call stays a real indirect call).
struct UpdateCaller : engine::Component {
  static constexpr void (engine::Component::*kUpdate)() = &UpdateCaller::Update;
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Engine e;
  std::vector<engine::Component*> list;
  for (int i = 0; i < n; ++i) list.push_back(e.CreateObject("B")->AddComponent<Counter>());
  for (auto _ : state) {
    for (engine::Component* c : list) (c->*UpdateCaller::kUpdate)();
    benchmark::ClobberMemory();
  }
  PerBehaviour(state, n);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Lookups by tag over n objects of which a fixed 10 (some roots, some children) have the tag:
// the time should stay flat as n grows.
void BM_FindGameObjectsWithTag(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kTagged = 10;
  engine::Engine e;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = e.CreateObject("O");
    go->SetTag(i % 7 == 0 ? "Enemy" : "Ground");
    if (i % (n / kTagged) == n / (2 * kTagged)) (i % 2 ? go : e.CreateObject("C", go))->SetTag("Target");
  }
  std::size_t found = 0;
  for (auto _ : state) {
    auto all = e.FindGameObjectsWithTag("Target");
    found += all.size();
    benchmark::DoNotOptimize(all.data());
  }
  if (found != static_cast<std::size_t>(kTagged) * state.iterations()) state.SkipWithError("not every tagged object found");
  state.SetComplexityN(n);
}
BENCHMARK(BM_FindGameObjectsWithTag)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::o1)->Unit(benchmark::kMicrosecond);

// Destroying n sibling objects with a component each, flushed in one frame.
void BM_TeardownSiblings(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>();
    engine::GameObject* parent = e->CreateObject("Parent");
    for (int i = 0; i < n; ++i) e->CreateObject("C", parent)->AddComponent<Counter>();
    for (std::size_t i = 0; i < parent->childCount(); ++i) e->Destroy(parent->GetChild(i));
    state.ResumeTiming();
    e->Tick(0.0f);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_TeardownSiblings)->Arg(10000)->Arg(20000)->Arg(50000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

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
