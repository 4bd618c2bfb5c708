// One popup shown: from the request on the bus to the popup's "opened" report (the Show event),
// with the blocker made and the show counted in the progress store, as for a popup requested
// while none is on screen. The reference is the copy of the same popup template alone. Closing
// and the frame that lets the popup go are outside the timing.
#include <benchmark/benchmark.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "tests/support/ui/PopupWorld.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

struct Booted {
  QuietLog quiet;
  popups_test::PopupWorld p;
  Booted() { p.Boot(); }
};

void BM_PopupShow_RequestToOpened(benchmark::State& state) {
  Booted b;
  std::size_t shows = 0;
  for (auto _ : state) {
    b.p.Request(902);  // a popup with a place task: text, icon and its placement
    state.PauseTiming();
    for (const auto& r : b.p.reports) shows += r.action == PopupEvent::Actions::Show;
    if (PopupController* head = b.p.Head()) head->OnAnimationClose("ended");
    b.p.reports.clear();
    b.p.e.Tick(popups_test::kDt);
    state.ResumeTiming();
  }
  if (shows == 0 || shows != static_cast<std::size_t>(state.iterations())) state.SkipWithError("not one Show per request");
  state.counters["shows"] = static_cast<double>(shows);
}
BENCHMARK(BM_PopupShow_RequestToOpened)->Unit(benchmark::kMicrosecond);

void BM_Reference_PopupTemplateCopy(benchmark::State& state) {
  Booted b;
  engine::GameObject* windows = b.p.e.Find("Windows");
  std::size_t copies = 0;
  for (auto _ : state) {
    engine::GameObject* copy = b.p.e.resources().Instantiate("UI/TestPopup", windows);
    state.PauseTiming();
    copies += copy != nullptr;
    b.p.e.Destroy(copy);
    b.p.e.Tick(popups_test::kDt);
    state.ResumeTiming();
  }
  if (copies == 0) state.SkipWithError("no copy made");
}
BENCHMARK(BM_Reference_PopupTemplateCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
