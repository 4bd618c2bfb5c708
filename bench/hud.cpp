// The HUD's map. Its frame step with 60 pins (30 hostiles, 10 chests, 10 pinned markers, 10
// loot stores; goal under 20 us), and its game-started step over 40 characters, 20 stores and
// 10 target waypoints whose pin data the item factory rebuilds, pins made again included (goal
// under 0.5 ms: every kill and pickup runs it). The reference is one engine frame of the frame
// step's world with the HUD switched off, measured in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.hpp"
#include "tests/support/ui/OdinMapWorld.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

// The frame step is the HUD's own Update.
class SteppedOdin : public Odin {
 public:
  void Step() { Update(); }
};

// Static targets 801..810 of kind ReachPinnedPlace, each ending at waypoint 101..110 of the
// active scene.
std::string TargetRows() {
  std::string sql;
  for (int i = 0; i < 10; ++i)
    sql += "INSERT INTO Targets (id, target_type, finish_zone, target_icon, location_name) VALUES (" +
           std::to_string(801 + i) + ", 11, " + std::to_string(101 + i) + ", 'reach', 'Location1');";
  return sql;
}

struct HudWorld {
  QuietLog quiet;
  ui_test::OdinMapWorld w;
  SteppedOdin* hud = nullptr;

  // frame: the frame step's 60 pins; otherwise the game-started step's world.
  explicit HudWorld(bool frame) {
    if (!frame) w.r.w.world.EditDictionary(TargetRows());
    w.Boot<SteppedOdin>();
    hud = static_cast<SteppedOdin*>(w.odin);
    w.PlayerAt(50, 50);
    const int stores = frame ? 10 : 20;
    for (int i = 0; i < 40; ++i) {
      const bool chest = i % 4 == 3;
      w.Enemy("Character" + std::to_string(i), chest ? ui_test::OdinMapWorld::kCrate : ui_test::OdinMapWorld::kRaider,
              40.0f + static_cast<float>(i % 20), 45.0f + static_cast<float>(i / 4), chest);
    }
    if (frame)
      for (int i = 0; i < 10; ++i)
        w.Pinnable("Marker" + std::to_string(i), "Pinned", 48.0f + static_cast<float>(i), 60.0f);
    for (int i = 0; i < stores; ++i)
      w.Pinnable("Bag" + std::to_string(i), "", 52.0f, 40.0f + static_cast<float>(i))
          ->GetComponent<PinDataStore>()
          ->pinType = "crate";
    if (!frame)
      for (int i = 0; i < 10; ++i) {
        w.r.w.AddWaypoint(101 + i)->transform().SetPosition({30.0f + 5.0f * static_cast<float>(i), 0.0f, 70.0f});
        auto row = std::make_shared<MetricsTypes::Targets>();
        row->target_dict_id = 801 + i;
        w.r.w.Progress().AddRowData(row);
      }
    w.Hero();
    w.Frame();
  }
  std::size_t Pins() const { return w.dots->childCount(); }
};

void BM_HudFrameStep60Pins(benchmark::State& state) {
  HudWorld h(true);
  // 40 characters, 10 markers and 10 loot stores: 60 pins. The characters' own stores have no
  // picture, so they add no pin of their own.
  if (h.Pins() != 60) {
    state.SkipWithError(("expected 60 pins, made " + std::to_string(h.Pins())).c_str());
    return;
  }
  float x = 50.0f;
  std::int64_t placed = 0;
  for (auto _ : state) {
    x = x == 50.0f ? 50.5f : 50.0f;  // the player walks, so every pin moves
    h.w.PlayerAt(x, 50.0f);
    h.hud->Step();
    placed += 60;
  }
  benchmark::DoNotOptimize(h.hud->playerX);
  state.counters["pins"] = static_cast<double>(h.Pins());
  if (placed == 0) state.SkipWithError("no pin placed");
}
BENCHMARK(BM_HudFrameStep60Pins)->Unit(benchmark::kMicrosecond);

void BM_HudGameStartedStep(benchmark::State& state) {
  HudWorld h(false);
  std::int64_t rebuilt = 0;
  auto ev = std::make_shared<HeroEvent>();
  ev->status = HeroEvent::Status::Killer;
  for (auto _ : state) {
    const int before = h.w.r.w.odinRedraws;
    h.hud->OnGameStarted(ev);
    rebuilt += h.w.r.w.odinRedraws - before;
    state.PauseTiming();
    h.w.Frame(0.0f);  // the waypoints' old pins go at the frame's end
    state.ResumeTiming();
  }
  // 40 characters (30 hostiles, 10 chests), 20 loot stores and 10 target waypoints.
  state.counters["pins"] = static_cast<double>(h.Pins());
  if (rebuilt == 0 || h.Pins() != 70) state.SkipWithError("the pin data was not rebuilt or pins are missing");
}
BENCHMARK(BM_HudGameStartedStep)->Unit(benchmark::kMicrosecond);

// The reference: one engine frame of the frame step's world with the HUD switched off.
void BM_WorldFrameReference(benchmark::State& state) {
  HudWorld h(true);
  h.hud->SetEnabled(false);
  for (auto _ : state) h.w.Frame(0.02f);
  state.counters["pins"] = static_cast<double>(h.Pins());
  if (h.Pins() == 0) state.SkipWithError("no pins");
}
BENCHMARK(BM_WorldFrameReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
