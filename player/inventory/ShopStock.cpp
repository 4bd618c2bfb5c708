/*
 * Turns static shop rows into a flat list of offers and decides which items a list filter lets
 * through. Offers takes the ids from ItemIds and resolves them through the caller's lookup, so no
 * store is touched here.
 */
#include "player/inventory/ShopStock.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "foundation/utils/JSONRead.hpp"

namespace ShopStock {

std::vector<int> ItemIds(const std::optional<std::string>& items) {
  if (!items) return {};
  return Utils::JSONRead::ContainerInts(*items);
}

std::vector<shopListItem> Offers(const std::vector<std::shared_ptr<DictTypes::Shop>>& rows, const ItemLookup& item) {
  std::vector<shopListItem> out;
  for (const auto& row : rows) {
    if (!row) continue;
    engine::Log::Info("SHOP ITEMS: " + row->items.value_or(""));
    for (int id : ItemIds(row->items)) {
      // Ids of 0 or below skip the lookup and end in the same warning as unknown ones.
      auto dict = id > 0 ? item(id) : nullptr;
      if (!dict) {
        engine::Log::Warning("Shop row " + std::to_string(row->id) + " offers " + std::to_string(id) +
                             ", which names no item; not listed");
        continue;
      }
      shopListItem entry;
      entry.dictData = std::move(dict);
      entry.level = row->player_level;
      // Read through the entry, because dict has already been moved from.
      entry.itemType = entry.dictData->colore_type;
      entry.location = row->location;
      out.push_back(std::move(entry));
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const shopListItem& a, const shopListItem& b) { return a.level < b.level; });
  return out;
}

bool Passes(const DictTypes::Equipment& item, int filterType) {
  if (filterType == 0) return true;
  if (filterType < 0) return false;
  if (item.place_type == filterType) return true;
  // An item with place_type 0 and colore_type 31 passes filters 0 and 3, but not 31.
  return filterType == 3 && (item.colore_type == 31 || item.colore_type == 32);
}

}  // namespace ShopStock
