// The shop as its content grows: with N shop rows (one offer each, N static items) and N rows in
// a backpack of N + 10 cells, one visit opens the window (the backpack grid drawn on enable),
// shows the shop (offers and grid), buys the first offer, sells its backpack row and closes,
// with a frame after each step (the new icons start, the old ones are destroyed). The argument
// is N; the "per_row" counter is the visit's time divided by N and stays about flat when the
// cost is linear in the content.
#include <benchmark/benchmark.h>

#include "engine/core/Log.hpp"
#include "tests/support/player/ShopWorld.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

void BM_ShopVisit_Rows(benchmark::State& state) {
  QuietLog quiet;
  const int rows = static_cast<int>(state.range(0));
  player_test::ShopWorld w;
  w.BootLargeShop(rows, rows, 1e9);
  engine::GameObject& window = w.shop->gameObject();
  int trades = 0;
  for (auto _ : state) {
    window.SetActive(true);
    w.shop->redrawShopTypes(6, 1);
    w.world.Frames(1);
    const int bought = w.shop->selectedShopItem;  // the first ordinary offer; its row stacks to 2
    w.shop->selectShopItem(bought);               // the player's tap
    w.shop->sellBuyItem();
    w.world.Frames(1);
    std::shared_ptr<MetricsTypes::Inventory> sold;
    for (const auto& row : w.Rows())
      if (row->item_id == bought) sold = row;
    if (sold && sold->count == "2") {
      w.shop->selectSellItem(bought, sold->id);
      w.shop->sellBuyItem();
      w.world.Frames(1);
      trades += !w.Progress().Find<MetricsTypes::Inventory>([&](const auto& r) { return r.id == sold->id; });
    }
    window.SetActive(false);
    w.world.Frames(1);
    state.PauseTiming();
    w.AddRow(bought, "1");  // the next visit finds the same backpack
    state.ResumeTiming();
  }
  if (trades != static_cast<int>(state.iterations())) state.SkipWithError("a visit did not buy and sell");
  state.counters["per_row"] =
      benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShopVisit_Rows)->Arg(500)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
