// The inventory window's grid redraw: 40 backpack rows in 40 cells and a full outfit (every slot
// 1 to 12 worn), icons built from the real templates, the frame that lets the old ones go
// included.
#include <benchmark/benchmark.h>

#include <iterator>
#include <utility>

#include "engine/core/Log.hpp"
#include "tests/support/player/WindowsWorld.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

struct FullBackpack {
  QuietLog quiet;
  player_test::WindowsWorld w;
  player_test::WindowsWorld::Window win;
  FullBackpack() {
    // A backpack of 32 more cells, and items for the slots the sample data leaves empty.
    w.world.EditDictionary(
        "UPDATE Equipment SET influence_common = 32 WHERE id = 76;"
        "INSERT INTO Equipment (id, name, pic, influence_attack, influence_speed, influence_shoot, influence_health,"
        " place_type, colore_type, influence_common, gun_type, description_text_id) VALUES"
        " (300, 'Bike', 'Bike', 1, 1.3, 1, 1, 6, 1, 0, 0, 0),"
        " (301, 'Lighter', 'Lighter', 1.1, 1, 1, 1, 7, 1, 0, 0, 0),"
        " (302, 'Compass', 'Compass', 1, 1, 1.1, 1, 8, 1, 0, 0, 0);");
    w.world.EditTexts(
        "INSERT INTO Equipment (id, English, Russian) VALUES (300, 'Bike', 'Bike'), (301, 'Lighter', 'Lighter'),"
        " (302, 'Compass', 'Compass');");
    w.BootWindows();
    win = w.AddWindow("InventoryWindow", "inventory");
    const std::pair<int, int> worn[] = {{75, 1}, {77, 2}, {79, 3}, {78, 4}, {76, 5}, {300, 6},
                                        {301, 7}, {302, 8}, {19, 9}, {9, 10}, {1, 11}, {30, 12}};
    for (const auto& [item, placement] : worn) w.AddRow(item, "1", placement);
    for (int i = 0; i < 40; ++i) w.AddRow(i % 2 ? 81 : 83, "2.5", 0);
    w.player->currentWeaponSlot = 9;
    w.Show(win);
  }
};

void BM_GridRedraw_40Rows40Cells_FullOutfit(benchmark::State& state) {
  FullBackpack b;
  if (player_test::WindowsWorld::CellItems(b.win.Grid()).size() != 40) state.SkipWithError("the grid is not 40 cells");
  for (auto _ : state) {
    b.win.inv->redrawInventoryItems(0);
    b.w.Frame();
  }
}
BENCHMARK(BM_GridRedraw_40Rows40Cells_FullOutfit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
