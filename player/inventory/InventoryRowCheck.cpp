/*
 * Tests the placement range first and then the count, and returns the first problem as text for a
 * log line.
 */
#include "player/inventory/InventoryRowCheck.hpp"

#include <stdexcept>

#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"

std::string InventoryRowCheck::Problem(const MetricsTypes::Inventory& row) const {
  if (row.placement < 0 || row.placement >= Placement::Count)
    return "placement " + std::to_string(row.placement) + ", outside 0.." + std::to_string(Placement::Count - 1);
  // Parse is called only for its exception; the number is thrown away.
  try {
    InventoryCount::Parse(row.count);
  } catch (const std::invalid_argument&) {
    return "a count that is no number";
  }
  return {};
}
