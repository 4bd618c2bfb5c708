#pragma once
// A change to a shared inventory row, then its write. The row object is the store's cached one
// that every reader holds, so when the write fails (or finds no row) the object gets its old
// values back instead of showing a change the file never got.
#include <memory>

#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"

template <class Change>
bool UpdateInventoryRow(DataManager& progress, const std::shared_ptr<MetricsTypes::Inventory>& row, Change&& change) {
  const MetricsTypes::Inventory before = *row;
  change(*row);
  bool written = false;
  try {
    written = progress.UpdateRowData(row);
  } catch (...) {
    *row = before;
    throw;
  }
  if (!written) *row = before;
  return written;
}
