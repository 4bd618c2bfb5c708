#pragma once
// The loot routing's count of the cells a loot list can use: the backpack's free cells, plus
// one for each money row (item 0: it goes to the balance) and one for each row of an item the
// survivor already holds (it merges into that stack). Rows with a negative item id count for
// nothing. Room below the number of rows means the full loot window, else the small popup.
#include <functional>
#include <memory>
#include <vector>

#include "foundation/data/records/Metrics.hpp"

namespace LootRoom {

using Rows = std::vector<std::shared_ptr<MetricsTypes::Inventory>>;

// held(item_id): the amount of that item the survivor owns (PlayerData::checkAvailableItems).
int Count(int backpackSlotsFree, const Rows& loot, const std::function<float(int)>& held);

// True when the backpack cannot take every row: the full window, where the player chooses.
inline bool NeedsFullWindow(int room, const Rows& loot) { return room < static_cast<int>(loot.size()); }

}  // namespace LootRoom
