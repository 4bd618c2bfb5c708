// Pointer hit tests over a 500-node UI tree: 10 windows of 7 cells, each cell with an icon,
// a label, a count badge, a glow that takes no hits, a frame and a bare holder (501 objects,
// 360 raycast targets).
// "Query" is the hit test each pointer event makes over the frame's laid-out targets; "Walk"
// lays the tree out and collects them (once per frame, and again after a handler ran);
// "Raycast" is both, the fresh answer EventSystem::Raycast gives.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/HitList.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"

namespace {

struct Ui {
  engine::Engine engine;
  engine::Canvas* canvas = nullptr;
  std::vector<glm::vec2> points;
  int nodes = 0;

  engine::GameObject* Box(engine::GameObject* parent, glm::vec2 at, glm::vec2 size) {
    engine::GameObject* go = engine.CreateObject("Node", parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    ++nodes;
    return go;
  }

  Ui() {
    engine::GameObject* root = engine.CreateObject("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    ++nodes;
    for (int w = 0; w < 10; ++w) {
      engine::GameObject* window = Box(root, {40.0f + 180.0f * (w % 5), 80.0f + 480.0f * (w / 5)}, {170, 460});
      window->AddComponent<engine::Image>();
      for (int c = 0; c < 7; ++c) {
        engine::GameObject* cell = Box(window, {10, 10.0f + 64.0f * c}, {150, 60});
        cell->AddComponent<engine::Image>();
        Box(cell, {5, 5}, {50, 50})->AddComponent<engine::Image>();
        Box(cell, {60, 5}, {85, 25})->AddComponent<engine::TextMesh>()->text = "Item";
        Box(cell, {120, 35}, {25, 20})->AddComponent<engine::Image>();
        Box(cell, {0, 0}, {150, 60})->AddComponent<engine::Image>()->raycastTarget = false;
        Box(cell, {2, 2}, {146, 56})->AddComponent<engine::Image>();
        Box(cell, {0, 0}, {10, 10});
      }
    }
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> x(0.0f, 1920.0f), y(0.0f, 1080.0f);
    for (int i = 0; i < 256; ++i) points.emplace_back(x(gen), y(gen));  // hits and misses
  }
};

void BM_HitTestQuery(benchmark::State& state) {
  Ui ui;
  engine::HitList hits;
  hits.LayOutAndCollect(*ui.canvas);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(hits.TopMost(ui.points[i++ & 255]));
  state.counters["nodes"] = ui.nodes;
  state.counters["targets"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_HitTestQuery);

void BM_HitTestQueryMiss(benchmark::State& state) {  // the worst case: every target scanned
  Ui ui;
  engine::HitList hits;
  hits.LayOutAndCollect(*ui.canvas);
  for (auto _ : state) benchmark::DoNotOptimize(hits.TopMost({5.0f, 5.0f}));
}
BENCHMARK(BM_HitTestQueryMiss);

void BM_HitListWalk(benchmark::State& state) {
  Ui ui;
  engine::HitList hits;
  for (auto _ : state) {
    hits.Clear();
    hits.LayOutAndCollect(*ui.canvas);
    benchmark::DoNotOptimize(hits.size());
  }
}
BENCHMARK(BM_HitListWalk)->Unit(benchmark::kMicrosecond);

void BM_RaycastFresh(benchmark::State& state) {
  Ui ui;
  engine::EventSystem& events = engine::EventSystem::Of(ui.engine);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(ui.points[i++ & 255]));
}
BENCHMARK(BM_RaycastFresh)->Unit(benchmark::kMicrosecond);

// A whole tick of the 500-node UI with no input queued: the pointer pipeline has nothing to
// dispatch, so it should not walk the tree.
void BM_TickWithoutInput(benchmark::State& state) {
  Ui ui;
  engine::EventSystem::Of(ui.engine);
  ui.engine.Tick(0.016f);
  for (auto _ : state) ui.engine.Tick(0.016f);
}
BENCHMARK(BM_TickWithoutInput)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
