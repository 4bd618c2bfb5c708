// The frames of loading the bundled "Base" behind a booted game (as the runner boots it, the
// game's services kept across scenes): the load runs over several frames (read and parse, then
// build and wake), added to the world as the game's scene loader adds it; the figure is the
// worst of those frames, the one a player would feel. It is taken in the thread's processor time (a
// shared machine stretches wall time by whatever else runs); the wall figure is a counter.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>

#include "app/GameTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BaseLoadingFrame(benchmark::State& state) {
  engine::test::TempDir data;
  engine::test::ScopedEnv dataDir("VALDRA_DATA_DIR", data.path().string());
  engine::LogCapture quiet;
  engine::Engine e;
  RegisterGameTypes(e.types());
  e.scenes().LoadScene("Globals");
  auto active = [&] { return e.scenes().activeScene() ? e.scenes().activeScene()->name() : std::string(); };
  for (int i = 0; i < 600 && active() != "Base"; ++i) e.Tick(1.0f / 60.0f);
  if (active() != "Base") {
    state.SkipWithError("the game did not reach Base");
    return;
  }
  // Base goes between the loads (outside the figure): each load adds it to the persistent world.
  auto unloadBase = [&] {
    if (engine::Scene* base = e.scenes().GetSceneByName("Base")) e.sceneList().Unload(*base);
    e.Tick(1.0f / 60.0f);
  };
  unloadBase();
  int loads = 0;
  double worstWall = 0.0;
  for (auto _ : state) {
    auto op = e.scenes().LoadSceneAsync("Base", engine::LoadSceneMode::Additive);
    double worst = 0.0;
    for (int i = 0; i < 10 && !op->isDone; ++i) {
      const double c0 = ThreadSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      e.Tick(1.0f / 60.0f);
      worst = std::max(worst, ThreadSeconds() - c0);
      worstWall = std::max(worstWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    loads += op->isDone && op->error.empty() && e.scenes().GetSceneByName("Base");
    unloadBase();
    state.SetIterationTime(worst);
  }
  if (loads == 0) state.SkipWithError("Base did not load");
  state.counters["loads"] = loads;
  state.counters["worst_wall_ms"] = worstWall * 1e3;
}
BENCHMARK(BM_BaseLoadingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
