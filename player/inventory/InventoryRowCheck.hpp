#pragma once
// Which stored inventory rows the game can use: a count that reads as a number and a placement
// in 0..12 (the backpack or a slot). Rows whose ids or placement do not fit their fields never
// get here: the store skips them as it reads (RowCache). A row that fails is skipped (logged by
// the caller), never changed.
#include <string>

#include "foundation/data/records/Metrics.hpp"

class InventoryRowCheck {
 public:
  // Why the row is skipped; empty for a usable row.
  std::string Problem(const MetricsTypes::Inventory& row) const;
};
