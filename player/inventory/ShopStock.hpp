#pragma once
// The shop's list of offers, made from the static shop rows: one entry per id of each row's
// `items` (a JSON array or object; member names ignored), in row and list order, then sorted
// by the level that unlocks it (ascending, equal levels keep their order). An id that names no
// static item is logged and left out; the rest of the list still comes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/data/records/DictItems.hpp"
#include "player/inventory/shopListItem.hpp"

namespace ShopStock {

using ItemLookup = std::function<std::shared_ptr<DictTypes::Equipment>(int id)>;

// The ids of one row's items text; empty when it holds no array or object.
std::vector<int> ItemIds(const std::optional<std::string>& items);

// Every offer of the rows, sorted by level; `item` returns the static row of an id or null.
std::vector<shopListItem> Offers(const std::vector<std::shared_ptr<DictTypes::Shop>>& rows, const ItemLookup& item);

// Whether a list filter shows the item: 0 everything, below 0 nothing, otherwise its place
// type; filter 3 also food and medicine.
bool Passes(const DictTypes::Equipment& item, int filterType);

}  // namespace ShopStock
