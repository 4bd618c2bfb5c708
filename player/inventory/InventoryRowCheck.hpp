#pragma once
// Which stored inventory rows the game can use: a count that reads as a number, a placement in
// 0..12 (the backpack or a slot) and ids and placement that fit 32 bits. The store cuts a wider
// value to 32 bits as it reads it, so such rows are found in the file itself, once per opening.
// A row that fails is skipped (logged by the caller), never changed.
#include <set>
#include <string>
#include <tuple>

#include "engine/sql/Database.hpp"
#include "foundation/data/records/Metrics.hpp"

class InventoryRowCheck {
 public:
  // Reads the file's Inventory rows whose id, item_id or placement is beyond 32 bits (or no
  // integer at all). A file without the table has none.
  void ScanFile(engine::sql::Database& db);
  // Why the row is skipped; empty for a usable row.
  std::string Problem(const MetricsTypes::Inventory& row) const;

 private:
  std::set<std::tuple<int, int, int>> wide_;  // id, item_id, placement as the store read them
};
