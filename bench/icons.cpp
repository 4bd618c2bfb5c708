// One item dropped on an empty backpack cell (the drop handler's whole step: the move, its one
// placement write in a transaction, the header refresh) beside one plain SQLiteCpp update of
// the same row in the same file, the floor any drop stands on.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/canvas/PointerEventData.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/player/IconsWorld.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

void BM_DropOneItemOnAnEmptyCell(benchmark::State& state) {
  QuietLog quiet;
  player_test::IconsWorld w;
  auto row = w.AddRow(83, "3");
  DragHandler* icon = w.Icon(row, w.cells[0]);
  engine::PointerEventData pointer;
  int to = 1;
  for (auto _ : state) {
    DragHandler::itemBeingDragged = &icon->gameObject();
    w.cells[to]->GetComponent<Slot>()->OnDrop(pointer);
    icon->startParent = w.cells[to];
    to = 1 - to;
  }
  DragHandler::itemBeingDragged = nullptr;
  if (icon->gameObject().parent() != w.cells[1 - to]) state.SkipWithError("the icon did not move");
}
BENCHMARK(BM_DropOneItemOnAnEmptyCell);

// The table store's own update of the same row: what a drop's write costs before the icons.
void BM_StoreUpdateOfOneRow(benchmark::State& state) {
  QuietLog quiet;
  player_test::IconsWorld w;
  auto row = w.AddRow(83, "3");
  DataManager& progress = w.Progress();
  for (auto _ : state) benchmark::DoNotOptimize(progress.UpdateRowData(row));
}
BENCHMARK(BM_StoreUpdateOfOneRow);

void BM_PlainSQLiteCppUpdateOfOneRow(benchmark::State& state) {
  QuietLog quiet;
  player_test::IconsWorld w;
  auto row = w.AddRow(83, "3");
  SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
  db.exec("PRAGMA synchronous=NORMAL");
  SQLite::Statement update(db, "UPDATE Inventory SET item_id = ?, count = ?, placement = ? WHERE id = ?");
  int placement = 0;
  for (auto _ : state) {
    update.bind(1, 83);
    update.bind(2, "3");
    update.bind(3, placement);
    update.bind(4, row->id);
    update.exec();
    update.reset();
    placement = 0;
  }
}
BENCHMARK(BM_PlainSQLiteCppUpdateOfOneRow);

}  // namespace

BENCHMARK_MAIN();
