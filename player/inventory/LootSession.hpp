#pragma once
// The loot of one search while its window is open, kept apart from the icons that show it: which
// rows are offered in the three places, where each offered row sits now (its loot cell, a
// backpack cell, an equipment slot, under the finger, or taken), and which rows are held back
// untouched (rows that cannot be offered, and rows past the third). The windows redraw their
// icons from it and close from it, so a redraw never loses loot, and a search closes once.
//
// A row that can be offered is an item with a static row and a positive count, or money with a
// positive amount; the windows decide that (Classify) when the search opens.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/data/records/Metrics.hpp"

class LootSession {
 public:
  using Row = std::shared_ptr<MetricsTypes::Inventory>;
  static constexpr int kPlaces = 3;

  enum class Kind { Item, Money, HeldBack };
  enum class Where { LootCell, BackpackCell, Slot, Finger, Taken };
  struct Entry {
    Row row;  // the search's own row object
    Kind kind = Kind::Item;
    Where where = Where::LootCell;
    int cell = 0;  // LootCell: its place; BackpackCell: the cell's index; Slot: its placement
    Where startWhere = Where::LootCell;  // Finger: where the drag began
    int startCell = 0;
  };
  struct ClosePlan {
    std::vector<Row> deleteStored;  // stored rows found in loot cells: they leave the inventory
    std::vector<Row> take;          // loot in backpack cells (last to first), then in slots
    std::vector<Row> leftovers;     // new rows {id 0, item, placement, count}: what goes back
  };

  // Starts a search. The first three rows that `classify` finds offerable get the places 0..2
  // in list order; every other row is held back. Ends any earlier search.
  void Open(const std::vector<Row>& loot, const std::function<Kind(const MetricsTypes::Inventory&)>& classify);
  bool open() const { return open_; }
  // The search is over: nothing more is offered, taken or returned.
  void Closed();

  // The offered rows, by place (a place with nothing has none).
  const std::vector<Entry>& offered() const { return offered_; }
  const std::vector<Row>& heldBack() const { return heldBack_; }
  Entry* Find(const MetricsTypes::Inventory* row);
  // The offered row now in loot cell `place`, if any.
  Entry* InLootCell(int place);
  // The offered row that `place` started in, whether or not it sits there now.
  Entry* OfPlace(int place);

  void Move(const MetricsTypes::Inventory* row, Where where, int cell);
  // Under the finger, its drag begun at (from, cell).
  void Lift(const MetricsTypes::Inventory* row, Where from, int cell);
  // Taken by the player (added, credited or eaten up): never returned.
  void Take(const MetricsTypes::Inventory* row);
  // Loot that sits in backpack cells: cells the backpack has no row for.
  int InBackpackCells() const;

  // The full window's close: the icon under the finger counts as back in its start cell;
  // loot cells give back, last to first, a stored row found there (deleted) or the loot in it,
  // then the held-back rows in list order; loot in backpack cells and slots is taken.
  // storedInLootCell[k]: the stored inventory row whose icon sits in loot cell k, or null.
  ClosePlan FullClose(const std::array<Row, kPlaces>& storedInLootCell) const;
  // The small popup's close: the rows still offered, places 0..2 in order, then the held-back.
  std::vector<Row> SmallLeftovers() const;

  // What a loot row is: money with a positive amount, an item with a static row (`itemExists`
  // tells) and a positive count, or else held back, logged with the reason.
  static Kind Classify(const MetricsTypes::Inventory& row,
                       const std::function<bool(int itemId)>& itemExists);

  // A leftover row: {id 0, item, placement, count} of a row.
  static Row Leftover(const MetricsTypes::Inventory& row);

 private:
  bool open_ = false;
  std::vector<Entry> offered_;  // place i at index i
  std::vector<Row> heldBack_;
};
