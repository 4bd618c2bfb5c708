/*
 * Links search events to the inventory: rows are read from an event, classified and given one by
 * one, and the leftovers go out in an end-of-search event.
 */
#include "player/windows/LootRows.hpp"

#include "foundation/data/records/DictItems.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/state/GlobalServices.hpp"

using namespace GlobalServices;

namespace LootRows {

// Copies the list but shares the rows, so a change to a row shows in the event too.
std::vector<LootSession::Row> Of(const SearchCorpseEvent& ev) {
  if (!ev.lootItems) return {};
  return *ev.lootItems;
}

LootSession::Kind Classify(const MetricsTypes::Inventory& row) {
  return LootSession::Classify(row, [](int itemId) {
    bool exists = false;
    Dictionary().GetRowData<DictTypes::Equipment>(itemId, exists);
    return exists;
  });
}

// False when AddInventoryItem returns 0; a row without a count passes "".
bool Give(const MetricsTypes::Inventory& row) {
  return Services::Require(&Global::ObjectsGenerator, "ObjectsGenerator")
             .AddInventoryItem(row.item_id, row.count.value_or(""), false) != 0;
}

void RaiseEndSearch(const std::shared_ptr<SearchCorpseEvent>& stored, const std::vector<LootSession::Row>& left) {
  auto list = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>(left);
  auto ev = std::make_shared<SearchCorpseEvent>();
  ev->status = SearchCorpseEvent::Status::EndSearch;
  ev->lootItems = list;
  if (stored) {
    // The stored event takes the same list, so reading it again with Of yields only the leftovers.
    stored->lootItems = list;
    ev->gameObject = stored->gameObject;
  }
  Raise(std::move(ev));
}

bool IsMoney(const DragHandler& icon) { return icon.rowData && icon.rowData->item_id == 0; }

}  // namespace LootRows
