// The loot and shop windows: closing a full loot window on three loot rows (one dragged into
// the backpack, two given back; the close is one transaction with its EndSearch), and drawing
// the shop's list of 50 offers (icons made, sorted, filtered, the price button reset).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/windows/ShowInventory.hpp"
#include "tests/support/player/LootWorld.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

engine::GameObject* IconIn(engine::GameObject* cell) {
  for (std::size_t i = 0; i < cell->childCount(); ++i)
    if (cell->GetChild(i)->IsAlive() && cell->GetChild(i)->GetComponent<DragHandler>()) return cell->GetChild(i);
  return nullptr;
}

void BM_LootClose_ThreeRows(benchmark::State& state) {
  QuietLog quiet;
  player_test::LootWorld w;
  w.BootLoot();
  for (int i = 0; i < 4; ++i) w.AddRow(2 + i, "1");
  auto* windows = w.world.engine.CreateObject("Windows");
  auto* go = w.world.engine.CreateObject("PickupFull", windows);
  go->SetActive(false);
  auto* lootContent = w.world.engine.CreateObject("itemsContent", go);
  auto* grid = w.world.engine.CreateObject("Content", go);
  for (int i = 0; i < 8; ++i) w.factory->GenerateSlotObject(0)->SetParent(grid, false);
  auto* window = go->AddComponent<ShowInventory>();
  window->itemsContent = engine::Handle<engine::GameObject>(lootContent);
  window->invetoryContent = engine::Handle<engine::GameObject>(grid);
  auto* chest = w.world.engine.CreateObject("Chest");
  for (auto _ : state) {
    state.PauseTiming();
    window->pickupItems(player_test::LootWorld::Search(
        {player_test::LootWorld::Loot(3, "1"), player_test::LootWorld::Money(20), player_test::LootWorld::Loot(7, "2")},
        chest));
    IconIn(lootContent->GetChild(lootContent->childCount() - 3))->SetParent(grid->GetChild(6), false);
    state.ResumeTiming();
    window->closePickup();
    state.PauseTiming();
    w.world.Frames(1);  // the destruction flush
    for (const auto& row : w.Rows())
      if (row->item_id == 3) w.Progress().DeleteRowData<MetricsTypes::Inventory>(row->id);
    w.endSearches.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LootClose_ThreeRows)->Unit(benchmark::kMicrosecond);

void BM_ShopList_50Offers(benchmark::State& state) {
  QuietLog quiet;
  player_test::LootWorld w;
  // 50 offers: ten rows of five items, their levels out of order, one in five premium.
  std::string items = "INSERT INTO Equipment (id, name, pic, place_type, colore_type, price, is_premium) VALUES ";
  std::string shop = "DELETE FROM Shop; INSERT INTO Shop (id, items, player_level, location) VALUES ";
  for (int i = 0; i < 50; ++i)
    items += (i ? ", (" : "(") + std::to_string(9100 + i) + ", 'Item', 'pic', " + std::to_string(i % 4) + ", 1, 10, " +
             (i % 5 == 0 ? "1" : "0") + ")";
  for (int r = 0; r < 10; ++r) {
    std::string ids;
    for (int k = 0; k < 5; ++k) ids += (k ? ", " : "") + std::to_string(9100 + r * 5 + k);
    shop += (r ? ", (" : "(") + std::to_string(r + 1) + ", '[" + ids + "]', " + std::to_string((r * 7) % 10) + ", 1)";
  }
  w.world.EditDictionary(items + "; " + shop + ";");
  w.BootLoot();
  auto* windows = w.world.engine.CreateObject("Windows");
  auto* go = w.world.engine.CreateObject("ShopWindow", windows);
  w.world.engine.CreateObject("ProdSelectContent", go);
  auto* window = go->AddComponent<ShowInventory>();
  window->windowType = "shop";
  w.world.Frames(1);
  for (auto _ : state) {
    window->redrawShopItems(0);
    state.PauseTiming();
    w.world.Frames(1);  // the old list's destruction flush
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShopList_50Offers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
