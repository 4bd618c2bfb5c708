// PlayerData: the equipment view, the owned amount of an item and the removal of an amount.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"
#include "player/inventory/RowUpdate.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"

using namespace GlobalServices;
using MetricsTypes::Inventory;

namespace {
// The sum is made in double, where two int-sized values cannot overflow, and only then narrowed.
// The fraction of b is dropped first, so 5.9 adds 5.
int SaturatingSum(int a, double b) { return Utils::SaturatingInt(static_cast<double>(a) + std::trunc(b)); }
}  // namespace

bool PlayerData::UsableRow(const Inventory& row) {
  const std::string problem = rowCheck_.Problem(row);
  if (problem.empty()) return true;
  // The insert succeeds only the first time an id is seen, so a bad row is logged once and not on
  // each read.
  if (warnedRows_.insert(row.id).second)
    engine::Log::Warning("Inventory row " + std::to_string(row.id) + " (item " + std::to_string(row.item_id) +
                         ") has " + problem + "; skipped and left as it is");
  return false;
}

std::shared_ptr<DictTypes::Equipment> PlayerData::StaticItemOf(const Inventory& row) {
  if (!UsableRow(row)) return nullptr;
  bool known = false;
  // The known flag, not the pointer, decides whether the item has a static row.
  auto item = Dictionary().GetRowData<DictTypes::Equipment>(row.item_id, known);
  if (known) return item;
  // Rows an older factory wrote without checking: kept as they are, for a later dictionary.
  if (warnedRows_.insert(row.id).second)
    engine::Log::Warning("Inventory row " + std::to_string(row.id) + " holds item " + std::to_string(row.item_id) +
                         ", which has no static row; left as it is");
  return nullptr;
}

// Reading the equipment can also write: weapons found in the backpack are moved to their slots
// before the view is built.
gearData PlayerData::getPlayerEquipment() {
  DataManager& progress = Progress();
  const auto rows = progress.GetTableData<Inventory>();

  // Every static row first; a row without one is neither moved nor placed.
  std::vector<std::shared_ptr<DictTypes::Equipment>> items(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->placement == Placement::Backpack || Placement::IsSlot(rows[i]->placement))
      items[i] = StaticItemOf(*rows[i]);

  // Weapons never stay in the backpack. An occupied slot is not emptied: both rows carry it.
  std::vector<std::pair<std::size_t, int>> moves;
  // A backpack row whose item has gun_type 4 is noted for slot 9; an item that is no weapon gives
  // 0 and stays.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->placement == Placement::Backpack && items[i])
      if (const int slot = Placement::WeaponSlotFor(items[i]->gun_type)) moves.emplace_back(i, slot);
  // The transaction is opened only when there is something to move, and it covers all the moves
  // together. The tally below reads the placements from these row objects again, so the moves have
  // to come first.
  if (!moves.empty()) {
    DataManager::Transaction tx(progress);
    for (const auto& [i, slot] : moves)
      UpdateInventoryRow(progress, rows[i], [slot = slot](MetricsTypes::Inventory& r) { r.placement = slot; });
    tx.Commit();
  }

  gearData gear;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Inventory& row = *rows[i];
    if (row.placement == Placement::Backpack) {
      // A backpack row takes up a cell even when its item is unknown or its count unreadable.
      ++gear.backpackSlotsUsed;
    } else if (Placement::IsSlot(row.placement) && items[i]) {
      auto snapshot = std::make_shared<itemRowData>();
      snapshot->id = row.id;
      snapshot->item_id = row.item_id;
      snapshot->count = row.count;
      snapshot->placement = row.placement;
      snapshot->dict = items[i];
      gear.slots[static_cast<std::size_t>(row.placement)] = std::move(snapshot);  // the last one wins
    }
  }
  // The index is checked because currentWeaponSlot is used directly as an array position; outside
  // 0 to 12 the weapon is left unset.
  if (currentWeaponSlot >= 0 && currentWeaponSlot < Placement::Count)
    gear.weapon = gear.slots[static_cast<std::size_t>(currentWeaponSlot)];
  // The named fields share their snapshots with slots, so a change made through one is seen
  // through the other. An empty slot gives a null field.
  gear.helmet = gear.slots[Placement::Helmet];
  gear.armor = gear.slots[Placement::Armor];
  gear.mask = gear.slots[Placement::Mask];
  gear.boots = gear.slots[Placement::Boots];
  gear.backpack = gear.slots[Placement::BackpackItem];
  gear.bike = gear.slots[Placement::Bike];
  gear.misc1 = gear.slots[Placement::Misc1];
  gear.misc2 = gear.slots[Placement::Misc2];
  gear.extra_weapon1 = gear.slots[Placement::Pistol];
  gear.extra_weapon2 = gear.slots[Placement::Melee];
  gear.extra_weapon3 = gear.slots[Placement::Throwing];
  // The dict pointer needs no check here, since a slot is filled only from a row whose static item
  // was found.
  if (gear.backpack && gear.backpack->dict->influence_common > 0)
    gear.backpackSlotsTotal = SaturatingSum(gear.backpackSlotsTotal, gear.backpack->dict->influence_common);
  gear.backpackSlotsFree = SaturatingSum(gear.backpackSlotsTotal, -static_cast<double>(gear.backpackSlotsUsed));
  return gear;
}

// Counts are added with their fractions and from every placement, worn items included: rows of 2
// and 0.99 give 2.99. UsableRow comes first so that an unreadable count is skipped and Parse does
// not throw.
float PlayerData::checkAvailableItems(int itemId) {
  float sum = 0;
  for (const auto& row : Progress().GetTableData<Inventory>())
    if (row->item_id == itemId && UsableRow(*row)) sum += InventoryCount::Parse(row->count);
  return sum;
}

void PlayerData::removeInventoryItem(int itemId, float amount) {
  if (itemId >= 1 && amount > 0) {
    DataManager& progress = Progress();
    // Counts are read before the first write: an unreadable one fails with nothing changed.
    std::vector<std::pair<std::shared_ptr<Inventory>, float>> held;
    for (const auto& row : progress.GetTableData<Inventory>())
      if (row->item_id == itemId) held.emplace_back(row, InventoryCount::Parse(row->count));
    DataManager::Transaction tx(progress);
    float remaining = amount;
    // Rows are used up in table order. Removing 4 from rows of 2 and 3 deletes the first, leaves 2
    // to remove, and writes the second as 1. If the rows hold less than the amount, all of them
    // are deleted and the shortfall is not reported.
    for (const auto& [row, v] : held) {
      if (remaining <= 0) break;
      // What is left within float error of zero is nothing: the row goes, as with wear.
      const float scale = std::max(v, amount);
      const float left = v - remaining;
      if (left > 0 && !InventoryCount::IsUsedUp(left, scale)) {
        const std::string count = InventoryCount::Format(left);
        UpdateInventoryRow(progress, row, [&](Inventory& r) { r.count = count; });
        remaining = 0;
      } else {
        progress.DeleteRowData<Inventory>(row->id);
        // A remainder that is only float error is set to 0, or the next row would be rewritten for
        // an amount that does not exist.
        remaining = InventoryCount::IsUsedUp(remaining - v, scale) ? 0 : remaining - v;
      }
    }
    tx.Commit();
  }
  // Raised after the commit, and also when the id or the amount was refused and nothing was
  // removed.
  RaiseStatus("ConsumeItem");
}
