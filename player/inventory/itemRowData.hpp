#pragma once
// A snapshot of one inventory row with its item's static row; changing it changes nothing stored.
#include <memory>

#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"

struct itemRowData : MetricsTypes::Inventory {
  std::shared_ptr<DictTypes::Equipment> dict;
};
