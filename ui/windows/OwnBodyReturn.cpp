/*
 * Splits rows into items to hand back and rows left behind, and counts the backpack cells the
 * former need. Plan marks slots in its own array and leaves the gear unchanged. Row order matters,
 * since an earlier row can claim the slot a later one names.
 */
#include "ui/windows/OwnBodyReturn.hpp"

#include <array>
#include <cmath>
#include <stdexcept>

#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"

namespace {

// Zero, negative, infinite and NaN counts are refused like text on which Parse throws.
bool CountReads(const std::optional<std::string>& count) {
  try {
    const float v = InventoryCount::Parse(count);
    return std::isfinite(v) && v > 0;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

}  // namespace

OwnBodyReturn OwnBodyReturn::Plan(const std::vector<Row>& rows, const gearData& gear,
                                  const std::function<float(int)>& held) {
  OwnBodyReturn plan;
  std::array<bool, Placement::Count> taken{};
  for (int p = 1; p < Placement::Count; ++p) taken[p] = gear.slots[p] != nullptr;
  for (const Row& row : rows) {
    if (!row) continue;
    if (row->item_id < 0 || (row->item_id == 0 && row->placement <= 0) || (row->item_id > 0 && !CountReads(row->count))) {
      plan.left.push_back(row);
      continue;
    }
    // An item 0 row that gets here keeps slot 0 and adds nothing to needed.
    Item item{row, 0};
    if (row->item_id > 0) {
      const bool slotFree = Placement::IsSlot(row->placement) && !taken[row->placement];
      if (slotFree) {
        item.slot = row->placement;
        taken[row->placement] = true;  // a second row of that slot goes to the backpack
      } else if (!(held(row->item_id) > 0)) {
        ++plan.needed;
      }
    }
    plan.items.push_back(std::move(item));
  }
  return plan;
}
