// Resource chests: one chest's scene start over 500 stored rows (the scan of GenericChestsOpenTime
// for its key, the display's copy, the listener), beside a plain lootable's start in the same
// frame; and frames of a level with 50 chests counting down, beside the same 50 full, with the
// frames in which all 50 step timed on their own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "combat/loot/CollectableResourceHandler.hpp"
#include "combat/loot/GenericResourceHandler.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/view/Outline.hpp"
#include "level/world/PlacedObjectKey.hpp"
#include "tests/support/combat/GenericChestWorld.hpp"

namespace {

using combat_test::PlacedGenericChest;
using combat_test::GenericChestWorld;
using Row = MetricsTypes::GenericChestsOpenTime;

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

constexpr glm::vec3 kAt{3.0f, 0.0f, 4.0f};

// range(0): 1 the resource chest, 0 a plain lootable (the frame and object's own cost).
void BM_ChestStartOver500Rows(benchmark::State& state) {
  QuietLog quiet;
  const bool generic = state.range(0) == 1;
  GenericChestWorld g;
  g.Boot();
  std::vector<std::shared_ptr<Row>> rows;
  for (int i = 0; i < 499; ++i) {
    auto row = std::make_shared<Row>();
    row->open_time = g.Now() - 100;
    row->item_id = 1;
    row->chest_id = PlacedObjectKey(GenericChestWorld::kScene, {static_cast<float>(i) + 10.0f, 0, 0});
    rows.push_back(row);
  }
  g.w.Progress().AddTableData(rows);
  g.Store(PlacedObjectKey(GenericChestWorld::kScene, kAt), g.Now() - 100, 1);  // its own, among them
  g.Load({});  // the director and its display, no chest yet
  g.Start();
  long started = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* go = g.engine().CreateObject("Chest");
    go->transform().SetPosition(kAt);
    go->AddComponent<engine::BoxCollider>()->size = glm::vec3(1, 2, 1);
    go->AddComponent<engine::Outline>();
    CollectableResourceHandler* h = nullptr;
    if (generic) {
      auto* chest = go->AddComponent<GenericResourceHandler>();
      chest->chestPrizes = {1};
      h = chest;
    } else {
      h = go->AddComponent<CollectableResourceHandler>();
      h->itemID = 1;
    }
    state.ResumeTiming();
    g.engine().Tick(0.0f);  // its start
    state.PauseTiming();
    started += h->lootDrop->size() == 1 && (!generic || go->CompareTag("DeadEnemyWithLoot"));
    g.engine().Destroy(go);
    g.engine().Tick(0.0f);  // the flush
    state.ResumeTiming();
  }
  state.counters["started"] = static_cast<double>(started);
  if (started == 0) state.SkipWithError("no chest started full");
  if (generic && g.Rows(PlacedObjectKey(GenericChestWorld::kScene, kAt)).size() != 1) state.SkipWithError("rows added");
}
BENCHMARK(BM_ChestStartOver500Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// range(0): 1 the 50 chests count down (a day's worth), 0 they are full. Frames of 1/60 s; the
// mean is the benchmark's time, "step_frame_us" the mean of the frames in which all 50 stepped.
void BM_FiftyChestsFrame(benchmark::State& state) {
  QuietLog quiet;
  const bool counting = state.range(0) == 1;
  GenericChestWorld g;
  g.Boot();
  std::vector<PlacedGenericChest> placed;
  for (int i = 0; i < 50; ++i) {
    PlacedGenericChest chest{.name = "Chest" + std::to_string(i),
                          .at = {1.5f * static_cast<float>(i + 1), 0.0f, 0.0f}};  // a key each
    g.Store(PlacedObjectKey(GenericChestWorld::kScene, chest.at), counting ? g.Now() + 86400 : g.Now() - 100, 1);
    placed.push_back(chest);
  }
  g.Load(placed);
  g.Start();
  std::vector<GenericResourceHandler*> chests;
  for (const auto& chest : placed) chests.push_back(g.Chest(chest.name));
  long steps = 0, stepFrames = 0;
  double stepSeconds = 0.0;
  for (auto _ : state) {
    const int before = chests.front()->chestCurrentTimer;
    const auto t0 = std::chrono::steady_clock::now();
    g.engine().Tick(1.0f / 60.0f);
    const auto t1 = std::chrono::steady_clock::now();
    if (chests.front()->chestCurrentTimer != before) {
      int stepped = 0;
      for (GenericResourceHandler* c : chests) stepped += c->chestCurrentTimer == before - 1;
      steps += stepped;
      if (stepped == 50) {
        ++stepFrames;
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
      }
    }
  }
  int shown = 0;
  for (GenericResourceHandler* c : chests) shown += GenericChestWorld::Shown(*c);
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["step_frames"] = static_cast<double>(stepFrames);
  if (stepFrames > 0) state.counters["step_frame_us"] = stepSeconds / static_cast<double>(stepFrames) * 1e6;
  // A run of 60 frames or more holds a step (the first of them runs at the start frame).
  const bool longEnough = state.iterations() > 60;
  if (counting && (shown != 50 || (longEnough && (steps == 0 || stepFrames == 0))))
    state.SkipWithError("the chests did not count down");
  if (!counting && shown != 0) state.SkipWithError("full chests show a countdown");
}
BENCHMARK(BM_FiftyChestsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
