#pragma once
// What searching the survivor's own body gives back, decided before anything is written: each
// row returns to its old slot when that slot is empty in the equipment view, else to the
// backpack, where it needs a cell unless the survivor already holds that item (it merges).
// Money rows (item 0) go to the balance. Rows that cannot come back (a negative item id, money
// of 0 or less, a count that does not read as a number) stay with the body.
#include <functional>
#include <memory>
#include <vector>

#include "foundation/data/records/Metrics.hpp"
#include "player/inventory/gearData.hpp"

struct OwnBodyReturn {
  using Row = std::shared_ptr<MetricsTypes::Inventory>;
  struct Item {
    Row row;
    int slot = 0;  // the placement to give the returned row, 0 for the backpack (or money)
  };

  int needed = 0;           // backpack cells the returned rows need
  std::vector<Item> items;  // to return, in list order
  std::vector<Row> left;    // to leave with the body, in list order

  // held(item_id): the amount the survivor owns of that item.
  static OwnBodyReturn Plan(const std::vector<Row>& rows, const gearData& gear, const std::function<float(int)>& held);
};
