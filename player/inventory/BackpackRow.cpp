/*
 * Builds one backpack row and hands it to the store.
 */
#include "player/inventory/BackpackRow.hpp"

#include <memory>

#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"

int InsertBackpackRow(DataManager& progress, int itemId, float count) {
  auto row = std::make_shared<MetricsTypes::Inventory>();
  row->item_id = itemId;
  row->count = InventoryCount::Format(count);
  row->placement = Placement::Backpack;
  progress.AddRowData(row);
  // The store puts the id on this same shared row, so it is read after AddRowData.
  return row->id;
}
