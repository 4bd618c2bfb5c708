/*
 * Carries out one purchase or one sale against the progress store. Both functions do their lookups
 * and price arithmetic first and open a transaction only when a cost or a payment is known. Inside
 * it the money moves before the inventory row does, and an early return skips the commit, which
 * drops whatever was written so far. Every refusal is reported through the Result, and most also
 * log why.
 */
#include "player/inventory/ShopTrade.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/UpdateBalanceEvent.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Services.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"
#include "player/inventory/ShopPrice.hpp"
#include "player/state/PlayerData.hpp"

namespace ShopTrade {

namespace {

constexpr int kPermanent = 5;  // strength type of items that can be neither sold nor thrown away

// Folds the exists flag into the pointer, so callers have a single null test for an unknown id.
std::shared_ptr<DictTypes::Equipment> ItemOf(DataManager& dictionary, int itemId) {
  bool exists = false;
  auto item = dictionary.GetRowData<DictTypes::Equipment>(itemId, exists);
  return exists ? item : nullptr;
}

Result TooLittle(int itemId, int cost, const char* currency) {
  engine::Log::Warning("BUY " + std::to_string(itemId) + ": costs " + std::to_string(cost) + " " + currency +
                       ", more than the balance; nothing bought");
  return Result::TooLittleMoney;
}

}  // namespace

// The checks run in a fixed order that decides which Result the caller sees: with a full backpack
// and nothing selected it is NoRoom, not NoSelection.
Result Buy(PlayerData& player, ObjectsGenerator& items, DataManager& progress, DataManager& dictionary, int itemId) {
  engine::Log::Info("BUY " + std::to_string(itemId));
  // Compared with <= because an over-filled backpack gives a negative number of free cells.
  if (player.getPlayerEquipment().backpackSlotsFree <= 0) {
    engine::Log::Warning("BUY " + std::to_string(itemId) + ": no free backpack cell; nothing bought");
    return Result::NoRoom;
  }
  if (itemId <= 0) {
    engine::Log::Warning("BUY: no item selected; nothing bought");
    return Result::NoSelection;
  }
  const auto item = ItemOf(dictionary, itemId);
  if (!item) {
    engine::Log::Warning("BUY " + std::to_string(itemId) + ": no such item; nothing bought");
    return Result::Refused;
  }
  const auto cost = ShopPrice::Purchase(item->price);
  if (!cost) {
    engine::Log::Warning("BUY " + std::to_string(itemId) + ": price " + std::to_string(item->price) +
                         " gives no cost; nothing bought");
    return Result::Refused;
  }
  // Opened before the balance is read, so the check, the charge and the added piece belong to one
  // unit.
  DataManager::Transaction tx(progress);
  if (item->is_premium == 1) {
    engine::Log::Info("BUY PREMIUM");
    // This test is what keeps the balance from going below zero: changeGold refuses only results
    // outside the int range. At price 40 the cost is 120, so a balance of 119 stops here. A NaN
    // balance stops here too, since the comparison is false.
    if (!ShopPrice::Affords(progress.GetVariable("gold_rubles").number, *cost)) return TooLittle(itemId, *cost, "gold_rubles");
    // Negating is in range because Purchase returns 0 to INT_MAX. An infinite balance passes the
    // test above and is refused here.
    if (!player.changeGold(-*cost)) return Result::Refused;
  } else {
    engine::Log::Info("BUY NOT PREMIUM");
    if (!ShopPrice::Affords(progress.GetVariable("wood_rubles").number, *cost)) return TooLittle(itemId, *cost, "wood_rubles");
    if (!player.changeMoney(-*cost)) return Result::Refused;
  }
  // Charged: now the piece. A refused add rolls the charge back with it.
  if (items.AddInventoryItem(itemId, "1", false) == 0) return Result::Refused;
  tx.Commit();
  return Result::Done;
}

// Takes only the row id and reads placement, item and count from the store, so a list shown
// earlier cannot decide what is sold.
Result Sell(PlayerData& player, DataManager& progress, DataManager& dictionary, int rowId) {
  if (rowId <= 0) {
    engine::Log::Warning("SELL: no row selected; nothing sold");
    return Result::NoSelection;
  }
  bool exists = false;
  const auto row = progress.GetRowData<MetricsTypes::Inventory>(rowId, exists);
  if (!exists || !row) {
    engine::Log::Warning("SELL " + std::to_string(rowId) + ": the row is gone; nothing sold");
    return Result::NoSelection;
  }
  if (row->placement != Placement::Backpack) {
    engine::Log::Warning("SELL " + std::to_string(rowId) + ": not in the backpack; nothing sold");
    return Result::Refused;
  }
  const auto item = ItemOf(dictionary, row->item_id);
  if (!item) {
    engine::Log::Warning("SELL " + std::to_string(rowId) + ": item " + std::to_string(row->item_id) +
                         " has no static row; nothing sold");
    return Result::Refused;
  }
  if (item->strength_type == kPermanent) {
    engine::Log::Warning("SELL " + std::to_string(rowId) + ": item " + std::to_string(row->item_id) +
                         " is permanent and cannot be sold; nothing sold");
    return Result::Refused;
  }
  // Parsed before the transaction opens, so an unreadable count ends the sale with nothing to roll
  // back.
  float count = 0;
  try {
    count = InventoryCount::Parse(row->count);
  } catch (const std::invalid_argument&) {
    engine::Log::Warning("SELL " + std::to_string(rowId) + ": its count is no number; nothing sold");
    return Result::Refused;
  }
  const auto pay = ShopPrice::Sale(item->price, count);
  // Tests whether there is a price, not whether it is above zero: an item priced 0 gives a payment
  // of 0 and its row is still deleted.
  if (!pay) {
    engine::Log::Warning("SELL " + std::to_string(rowId) + ": no sale price; nothing sold");
    return Result::Refused;
  }
  DataManager::Transaction tx(progress);
  if (!player.changeMoney(*pay)) return Result::Refused;  // the row stays: no money for it
  progress.DeleteRowData<MetricsTypes::Inventory>(rowId);
  // changeMoney has already raised this event, but before the row was deleted; this one follows
  // the deletion. The sale goes through without a bus here.
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(std::make_shared<UpdateBalanceEvent>());
  tx.Commit();
  return Result::Done;
}

}  // namespace ShopTrade
