/*
 * Tracks where the rows of one search sit and turns those positions into what the inventory takes
 * and what goes back as loot. Open fills the places, then Move, Lift and Take change an entry as
 * its icon travels. FullClose and SmallLeftovers only read the entries, and Closed drops them, so
 * a closing plan has to be made before Closed is called.
 */
#include "player/inventory/LootSession.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "player/inventory/InventoryCount.hpp"

using MetricsTypes::Inventory;

void LootSession::Open(const std::vector<Row>& loot, const std::function<Kind(const Inventory&)>& classify) {
  offered_.clear();
  heldBack_.clear();
  for (const auto& row : loot) {
    if (!row) continue;
    const Kind kind = classify(*row);
    // A held-back row uses up no place. For the list item, unusable row, item, money, item, the
    // places 0, 1 and 2 go to the first, third and fourth rows, and the other two are held back.
    if (kind == Kind::HeldBack || static_cast<int>(offered_.size()) >= kPlaces) {
      heldBack_.push_back(row);
      continue;
    }
    Entry e;
    e.row = row;
    e.kind = kind;
    e.where = e.startWhere = Where::LootCell;
    e.cell = e.startCell = static_cast<int>(offered_.size());
    offered_.push_back(std::move(e));
  }
  open_ = true;
}

void LootSession::Closed() {
  open_ = false;
  offered_.clear();
  heldBack_.clear();
}

// Rows are matched by object address, so a copy with the same contents is not found. The result
// points into offered_ and is stale after the next Open or Closed.
LootSession::Entry* LootSession::Find(const Inventory* row) {
  for (auto& e : offered_)
    if (e.row.get() == row) return &e;
  return nullptr;
}

LootSession::Entry* LootSession::InLootCell(int place) {
  for (auto& e : offered_)
    if (e.where == Where::LootCell && e.cell == place) return &e;
  return nullptr;
}

LootSession::Entry* LootSession::OfPlace(int place) {
  return place >= 0 && place < static_cast<int>(offered_.size()) ? &offered_[place] : nullptr;
}

void LootSession::Move(const Inventory* row, Where where, int cell) {
  Entry* e = Find(row);
  // Taken is final: a late move of the icon must not make the row loot again.
  if (!e || e->where == Where::Taken) return;
  if (where == Where::Finger) {
    // The start is recorded only on the first move to the finger; a repeated one would otherwise
    // overwrite it with Finger, and FullClose would have no cell to put the row back in.
    if (e->where != Where::Finger) {
      e->startWhere = e->where;
      e->startCell = e->cell;
    }
  }
  e->where = where;
  e->cell = cell;
}

void LootSession::Lift(const Inventory* row, Where from, int cell) {
  Entry* e = Find(row);
  // Finger and Taken are refused as a start for the same reason: a start has to be a real resting
  // place.
  if (!e || e->where == Where::Taken || from == Where::Finger || from == Where::Taken) return;
  e->where = Where::Finger;
  e->cell = 0;
  e->startWhere = from;
  e->startCell = cell;
}

void LootSession::Take(const Inventory* row) {
  if (Entry* e = Find(row)) e->where = Where::Taken;
}

// A row under the finger still counts if its drag began in a backpack cell, because it may go back
// there.
int LootSession::InBackpackCells() const {
  return static_cast<int>(std::count_if(offered_.begin(), offered_.end(), [](const Entry& e) {
    return e.where == Where::BackpackCell || (e.where == Where::Finger && e.startWhere == Where::BackpackCell);
  }));
}

LootSession::Row LootSession::Leftover(const Inventory& row) {
  // A fresh object is made so that the search's own row, or a stored one, keeps its id and
  // contents.
  auto out = std::make_shared<Inventory>();
  out->id = 0;
  out->item_id = row.item_id;
  out->placement = row.placement;
  out->count = row.count;
  return out;
}

LootSession::ClosePlan LootSession::FullClose(const std::array<Row, kPlaces>& storedInLootCell) const {
  // Where each offered row is, with the one under the finger back in its start cell.
  struct At {
    const Entry* e;
    Where where;
    int cell;
  };
  std::vector<At> at;
  for (const auto& e : offered_) {
    if (e.where == Where::Taken) continue;
    if (e.where == Where::Finger)
      at.push_back({&e, e.startWhere, e.startCell});
    else
      at.push_back({&e, e.where, e.cell});
  }
  ClosePlan plan;
  for (int k = kPlaces - 1; k >= 0; --k) {
    if (const Row& stored = storedInLootCell[k]) {
      // A stored row left in a loot cell changes sides: the original is to be deleted and a copy
      // without an id becomes loot.
      plan.deleteStored.push_back(stored);
      plan.leftovers.push_back(Leftover(*stored));
    }
    for (const auto& a : at)
      if (a.where == Where::LootCell && a.cell == k) plan.leftovers.push_back(Leftover(*a.e->row));
  }
  for (const auto& row : heldBack_) plan.leftovers.push_back(Leftover(*row));

  std::vector<At> inCells;
  for (const auto& a : at)
    if (a.where == Where::BackpackCell) inCells.push_back(a);
  // Loot in cells 4 and 7 is taken as 7, then 4; rows with equal cells stay in place order.
  std::stable_sort(inCells.begin(), inCells.end(), [](const At& a, const At& b) { return a.cell > b.cell; });
  for (const auto& a : inCells) plan.take.push_back(a.e->row);
  for (const auto& a : at)
    if (a.where == Where::Slot) plan.take.push_back(a.e->row);
  return plan;
}

// Position does not matter here: whatever has not been taken goes back, even from a backpack cell
// or the finger.
std::vector<LootSession::Row> LootSession::SmallLeftovers() const {
  std::vector<Row> out;
  for (const auto& e : offered_)
    if (e.where != Where::Taken) out.push_back(Leftover(*e.row));
  for (const auto& row : heldBack_) out.push_back(Leftover(*row));
  return out;
}

LootSession::Kind LootSession::Classify(const Inventory& row, const std::function<bool(int)>& itemExists) {
  auto held = [&](const std::string& why) {
    engine::Log::Warning("Loot row of item " + std::to_string(row.item_id) + " " + why + "; it stays loot");
    return Kind::HeldBack;
  };
  // With item id 0 the placement field carries the amount of money, so it must not be read as a
  // slot here.
  if (row.item_id == 0) return row.placement > 0 ? Kind::Money : held("carries no money");
  if (row.item_id < 0) return held("names no item");
  if (!itemExists(row.item_id)) return held("names no item");
  float count = 0;
  try {
    count = InventoryCount::Parse(row.count);
  } catch (const std::invalid_argument&) {
    return held("has a count that is no number");
  }
  if (!std::isfinite(count) || count <= 0.0f) return held("has no positive count");
  return Kind::Item;
}
