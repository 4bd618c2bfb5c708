#pragma once
// What both loot windows do with a search's rows: read them from the event, tell what each
// can be, give an item to the player, and end the search with the rows left over.
#include <memory>
#include <vector>

#include "foundation/events/SearchCorpseEvent.hpp"
#include "player/inventory/LootSession.hpp"

class DragHandler;

namespace LootRows {

// The event's loot rows (none for no list).
std::vector<LootSession::Row> Of(const SearchCorpseEvent& ev);
// Money, an item of the static table with a positive count, or held back (logged).
LootSession::Kind Classify(const MetricsTypes::Inventory& row);
// Adds the row's item and count to the inventory; false (nothing written) when refused.
bool Give(const MetricsTypes::Inventory& row);
// The stored search gets the leftovers as a new list, and EndSearch is raised with that list
// and the searched object.
void RaiseEndSearch(const std::shared_ptr<SearchCorpseEvent>& stored, const std::vector<LootSession::Row>& left);
// Whether an icon shows a money row.
bool IsMoney(const DragHandler& icon);

}  // namespace LootRows
