// The player state's reads on a 60-row inventory: the stats with a full outfit (every slot worn,
// the active weapon counting) and the owned amount of an item. The item write is measured with the
// real item factory in item_factory.cpp.
#include <benchmark/benchmark.h>

#include <iterator>
#include <utility>

#include "engine/core/Log.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace {

constexpr int kRows = 60;

// The log lines of the stats go nowhere here; making them is part of the cost.
struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

// A survivor wearing something in every slot 1 to 12, the rest of 60 rows in the backpack.
struct Outfitted {
  QuietLog quiet;
  player_test::PlayerWorld w;
  Outfitted() {
    w.world.EditDictionary(
        "INSERT INTO Equipment (id, name, pic, influence_attack, influence_speed, influence_shoot, influence_health,"
        " place_type, colore_type, influence_common, gun_type) VALUES"
        " (300, 'Bike', 'Bike', 1, 1.3, 1, 1, 6, 1, 0, 0),"
        " (301, 'Lighter', 'Lighter', 1.1, 1, 1, 1, 7, 1, 0, 0),"
        " (302, 'Compass', 'Compass', 1, 1, 1.1, 1, 8, 1, 0, 0);");
    w.BootAndStart();
    const std::pair<int, int> worn[] = {{75, 1}, {77, 2}, {79, 3}, {78, 4}, {76, 5}, {300, 6},
                                        {301, 7}, {302, 8}, {19, 9}, {9, 10}, {1, 11}, {30, 12}};
    for (const auto& [item, placement] : worn) w.AddRow(item, "1", placement);
    for (int i = static_cast<int>(std::size(worn)); i < kRows; ++i) w.AddRow(i % 2 ? 81 : 83, "2.5", 0);
    w.player->currentWeaponSlot = 9;
  }
};

void BM_calcStuffStats_FullOutfit(benchmark::State& state) {
  Outfitted o;
  for (auto _ : state) benchmark::DoNotOptimize(o.w.player->calcStuffStats(0, 0, 0, 0, 0));
}
BENCHMARK(BM_calcStuffStats_FullOutfit);

void BM_checkAvailableItems_60Rows(benchmark::State& state) {
  Outfitted o;
  for (auto _ : state) benchmark::DoNotOptimize(o.w.player->checkAvailableItems(83));
}
BENCHMARK(BM_checkAvailableItems_60Rows);

}  // namespace

BENCHMARK_MAIN();
