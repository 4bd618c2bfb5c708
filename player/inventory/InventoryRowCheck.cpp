#include "player/inventory/InventoryRowCheck.hpp"

#include <cstdint>
#include <stdexcept>

#include "engine/sql/Schema.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"

namespace {

// One row's integers as the file holds them.
struct WideRow : engine::sql::Record {
  std::int64_t id = 0, item_id = 0, placement = 0;
  static const engine::sql::Schema& Schema() {
    static const engine::sql::Schema s = engine::sql::SchemaOf<WideRow>("Inventory")
        .Column("id", &WideRow::id).Column("item_id", &WideRow::item_id).Column("placement", &WideRow::placement)
        .Build();
    return s;
  }
};

constexpr const char* kWideRows =
    "SELECT id, item_id, placement FROM Inventory WHERE id NOT BETWEEN -2147483648 AND 2147483647 "
    "OR item_id NOT BETWEEN -2147483648 AND 2147483647 OR placement NOT BETWEEN -2147483648 AND 2147483647";

// As the store's 32-bit fields take it.
int Cut(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }

}  // namespace

void InventoryRowCheck::ScanFile(engine::sql::Database& db) {
  wide_.clear();
  if (!db.First<WideRow>("SELECT 0 AS id, 0 AS item_id, 0 AS placement FROM sqlite_master WHERE type = 'table' AND "
                         "name = 'Inventory'"))
    return;
  for (const auto& row : db.Query<WideRow>(kWideRows)) wide_.emplace(Cut(row->id), Cut(row->item_id), Cut(row->placement));
}

std::string InventoryRowCheck::Problem(const MetricsTypes::Inventory& row) const {
  if (wide_.count({row.id, row.item_id, row.placement})) return "an id or placement beyond 32 bits";
  if (row.placement < 0 || row.placement >= Placement::Count)
    return "placement " + std::to_string(row.placement) + ", outside 0.." + std::to_string(Placement::Count - 1);
  try {
    InventoryCount::Parse(row.count);
  } catch (const std::invalid_argument&) {
    return "a count that is no number";
  }
  return {};
}
