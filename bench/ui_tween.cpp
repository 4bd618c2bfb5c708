// Cost of one tween step: many tweens running at once, each stepped once per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "foundation/ui/Transition.hpp"

namespace {

enum Kind { kFade, kScale, kMove };

// Tweens long enough never to finish while measured.
constexpr float kForever = 1e9f;

void BM_TweenStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  engine::Engine e;
  auto* owner = e.CreateObject("Owner")->AddComponent<engine::Behaviour>();
  engine::GameObject* parent = e.CreateObject("Window");  // world moves go through a parent
  parent->transform().SetLocalPosition({10.0f, 20.0f, 0.0f});
  for (int i = 0; i < n; ++i) {
    engine::GameObject* target = e.CreateObject("Target", parent);
    switch (kind) {
      case kFade: owner->StartRoutine(Transition::FadeOut(target->AddComponent<engine::CanvasGroup>(), kForever)); break;
      case kScale: owner->StartRoutine(Transition::Scale(&target->transform(), 2.0f, kForever)); break;
      case kMove: owner->StartRoutine(Transition::Move(&target->transform(), {500.0f, 300.0f, 0.0f}, kForever)); break;
    }
  }
  e.Tick(0.02f);
  for (auto _ : state) e.Tick(0.02f);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStep)
    ->ArgNames({"tweens", "kind"})
    ->ArgsProduct({{500, 5000}, {kFade, kScale, kMove}})
    ->Unit(benchmark::kMicrosecond);

// A frame with nothing to step, for the engine's own share of the figures above.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine e;
  e.CreateObject("Owner")->AddComponent<engine::Behaviour>();
  for (auto _ : state) e.Tick(0.02f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
